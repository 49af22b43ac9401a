#pragma once

#include "gui/filter/Filter_TypePage.h"
#include "gui/filter/Formant_CenterPanel.h"
#include "gui/filter/Formant_UnitPanel.h"

#include <array>

/** The editor of filter type 4, the formant filter: the centre panel (XY pad, rotary motion, X,
    Y, Q, Smooth and Gain) between the four vowel units, two at each side, on a dark backdrop.
    [message thread] */
class Filter_FormantPanel : public Filter_TypePage
{
public:
    Filter_FormantPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state, QoParamAttacher& attacher);
    ~Filter_FormantPanel() override;

    void resized() override;

    void pageShown() override;
    /** Units 0 to 3, then the centre panel. */
    void loadStateFromVt (juce::ValueTree child) override;

    Formant_CenterPanel& getCenter() noexcept { return center; }
    Formant_UnitPanel& getUnit (int unit) noexcept { return units[(size_t) unit]; }

private:
    Formant_CenterPanel center;
    std::array<Formant_UnitPanel, Formant_UnitPanel::numUnits> units;
    juce::DrawablePath separators, backdrop, outline;
    juce::ValueTree stateTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_FormantPanel)
};
