#pragma once

#include "gui/filter/FilterDispBgPanel.h"
#include "gui/filter/Filter_SvfCtrlPanel.h"
#include "gui/filter/Filter_SvfDispPanel.h"
#include "gui/filter/Filter_TypePage.h"
#include "gui/laf/QoCLAF_GuideKnobs.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

/** The editor of filter type 0, the morphing state-variable filter: the control column (drive
    position, offset range), the response display with Cutoff, Reso, Morph and Drive beneath it,
    and Smooth above Offset at the right. Every value is a host parameter "A1_a0".."A1_h0"; the
    knobs' modulation assignments are properties of the filter section's tree. [message thread] */
class Filter_SvfPanel : public Filter_TypePage
{
public:
    enum Knob { cutoff, reso, morph, drive, offset, smooth, numKnobs };

    Filter_SvfPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, QoParamAttacher& attacher,
                     FilterEngineData& engineData);
    ~Filter_SvfPanel() override;

    void enablementChanged() override;
    void resized() override;

    void pageShown() override;
    void loadStateFromVt (juce::ValueTree child) override;

    QoModulatableKnob& getKnob (Knob k) noexcept { return knobs[(size_t) k]; }
    Filter_SvfDispPanel& getDisplay() noexcept { return dispPanel; }
    Filter_SvfCtrlPanel& getCtrlPanel() noexcept { return ctrlPanel; }

private:
    juce::SharedResourcePointer<QoCLAF_NormKnobNoBg> knobLaf;
    FilterDispBgPanel bgPanel;
    Filter_SvfDispPanel dispPanel;
    Filter_SvfCtrlPanel ctrlPanel;
    std::array<QoModulatableKnob, numKnobs> knobs;
    juce::DrawablePath leftBgPath, leftOutlinePath;
    juce::ValueTree stateTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfPanel)
};
