#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/filter/Filter_ResonatorSeqPanel.h"
#include "gui/filter/Filter_TypePage.h"
#include "gui/filter/Resonator_FilterTypeButton.h"
#include "gui/filter/Resonator_UnitPanel.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The editor of filter type 5, the bank of five tuned resonators: the input filter at the left
    (power "A6_v0", type "A6_v1", Freq), the five units on a dark plate, Decay, Color and Gain at
    the right and the note sequencer strip below the units. The input filter's type and Freq are
    enabled only while its power is on. [message thread] */
class Filter_ResonatorPanel : public Filter_TypePage,
                              public juce::Value::Listener
{
public:
    enum Knob { freq, decay, color, gain, numKnobs };
    static constexpr int enableDelayMs = 500;

    Filter_ResonatorPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher);
    ~Filter_ResonatorPanel() override;

    void resized() override;
    void valueChanged (juce::Value&) override;
    /** The enabling rules of the input filter, the units and the sequencer also depend on the
        page's enablement: a power change heard while the page was off is applied once it is on
        again. */
    void enablementChanged() override;

    void pageShown() override;
    /** The units first, then the input filter and the four knobs ("A6_v0", "A6_v1", "A6_w0" ..
        "A6_z0", defaults 0, 0, 1.0, 0.5, 0.8, 0.5). */
    void loadStateFromVt (juce::ValueTree child) override;

    Resonator_UnitPanel& getUnit (int unit) noexcept { return unitPanels[(size_t) unit]; }
    QoModulatableKnob& getKnob (Knob k) noexcept { return knobs[(size_t) k]; }
    juce::TextButton& getInputPowerButton() noexcept { return inputFilterPowerButton; }
    Resonator_FilterTypeButton& getTypeButton() noexcept { return filterTypeButton; }
    Filter_ResonatorSeqPanel& getSeqPanel() noexcept { return seqPanel; }

    /** The input filter's type selector and Freq knob enabled only while its switch is on and
        the page is enabled. */
    void applyInputFilterEnabling();

private:
    void setAttachment (juce::AudioProcessorValueTreeState&, QoParamAttacher&);

    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> powerLaf;
    juce::SharedResourcePointer<QoCLAF_NormKnobNoBg> knobLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::DrawablePath bgPath, borderPath;
    std::array<Resonator_UnitPanel, Resonator_UnitPanel::numUnits> unitPanels;
    juce::Label inputFilterLabel;
    juce::TextButton inputFilterPowerButton;
    Resonator_FilterTypeButton filterTypeButton { false };
    std::array<QoModulatableKnob, numKnobs> knobs;
    Filter_ResonatorSeqPanel seqPanel;
    juce::ValueTree filterTree;
    QoDelayedCall enableCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResonatorPanel)
};
