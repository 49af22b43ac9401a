#pragma once

#include "gui/filter/DualFiltModeButton.h"
#include "gui/filter/DualFiltTypeButton.h"
#include "gui/filter/FilterDispBgPanel.h"
#include "gui/filter/Filter_DualDispPanel.h"
#include "gui/filter/Filter_TypePage.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/laf/QoCLAF_Numboxes.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_FiltRouteButton.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The editor of filter type 2, the dual filter: the response display with a handle per filter
    across the top; below it a strip per filter (power, caption "F1" or "F2", pole box, mode and
    ladder type selectors, and the Cutoff, Reso, Morph and Drive knobs) with "CF 1+2" between
    them; Smooth, Offset and the serial/parallel switch at the right. A filter that is off has
    its strip dimmed; in SVF mode Morph works and the type selector and pole box are hidden, in
    Ladder mode they show and Morph is dimmed. Every control is a host parameter "A3_a0" ..
    "A3_t0"; the knobs' modulation assignments are properties of the filter section's tree.
    [message thread] */
class Filter_DualPanel : public Filter_TypePage,
                         public juce::Value::Listener
{
public:
    /** Knob 4 × filter + one of these belongs to that filter; then Offset and Smooth. */
    enum FilterKnob { cutoff, reso, morph, drive };
    static constexpr int offsetKnob = 8, smoothKnob = 9, numKnobs = 10;
    enum ButtonIndex { power1, power2, routing };

    Filter_DualPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state, QoParamAttacher& attacher,
                      FilterEngineData& engineData);
    ~Filter_DualPanel() override;

    void resized() override;
    /** The strip rules depend on the panel's enablement too: a power change heard while the
        panel was off is applied once it is on again. */
    void enablementChanged() override;
    void valueChanged (juce::Value&) override;

    void pageShown() override;
    void loadStateFromVt (juce::ValueTree child) override;

    /** Re-applies the enablement of filter 0 or 1's strip from the panel and its power button. */
    void powerButtonClicked (int filter);
    /** Shows the type selector and pole box of filter 0 or 1 in Ladder mode, and enables its
        Morph knob only in SVF mode while the strip is on. */
    void filtModeChanged (int filter);

    QoModulatableKnob& getKnob (int index) noexcept { return knobs[(size_t) index]; }
    QoModulatableKnob& getBothCutoffKnob() noexcept { return bothCutoffKnob; }
    juce::TextButton& getButton (ButtonIndex b) noexcept { return buttons[(size_t) b]; }
    DualFiltModeButton& getModeSelector (int filter) noexcept { return modeSelectors[(size_t) filter]; }
    DualFiltTypeButton& getTypeSelector (int filter) noexcept { return typeSelectors[(size_t) filter]; }
    juce::Slider& getPoleBox (int filter) noexcept { return poleBoxes[(size_t) filter]; }
    juce::Label& getCaption (int filter) noexcept { return captions[(size_t) filter]; }
    Filter_DualDispPanel& getDisplay() noexcept { return display; }

private:
    void setAttachment (juce::AudioProcessorValueTreeState&, QoParamAttacher&);
    void setUpPoleBox (juce::Slider&);
    void setUpRoutingSwitch();
    void passCfResoToDisplay (int filter);
    bool isStripOn (int filter) const;

    juce::SharedResourcePointer<QoCLAF_NormKnobNoBg> knobLaf;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> powerLaf;
    juce::SharedResourcePointer<QoCLAF_FiltRouteButton> routingLaf;
    juce::SharedResourcePointer<QoCLAF_SizeBox> boxLaf;
    DualDispBgPanel displayBg;
    Filter_DualDispPanel display;
    std::array<juce::Label, 2> captions;
    std::array<juce::Slider, 2> poleBoxes;
    std::array<QoModulatableKnob, numKnobs> knobs;
    std::array<DualFiltModeButton, 2> modeSelectors;
    std::array<DualFiltTypeButton, 2> typeSelectors;
    std::array<juce::TextButton, 3> buttons;
    QoModulatableKnob bothCutoffKnob;
    juce::DrawablePath stripFill, stripOutline1, stripOutline2;
    juce::ValueTree stateTree;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 3> buttonAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 2> sliderAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_DualPanel)
};
