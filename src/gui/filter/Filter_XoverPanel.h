#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/filter/Filter_TypePage.h"
#include "gui/filter/XoverBandUnitPanel.h"
#include "gui/filter/XoverDispPanel.h"

#include <array>

/** The editor of filter type 3, the three-band crossover: the crossover display across the top,
    the LOW, MID and HIGH band units below it, and connector lines from each crossover point down
    to the boundary of the bands it splits. [message thread] */
class Filter_XoverPanel : public Filter_TypePage
{
public:
    static constexpr int numBands = 3;

    Filter_XoverPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree state, QoParamAttacher& attacher);
    ~Filter_XoverPanel() override;

    void resized() override;

    /** Redraws the connector lines from the display's two crossover points. */
    void updateDrawPath();

    void pageShown() override;
    /** Each band, each followed by the display's points, so the recalled pair lands whatever the
        points were. */
    void loadStateFromVt (juce::ValueTree child) override;

    XoverBandUnitPanel& getBand (int band) noexcept { return bands[(size_t) band]; }
    XoverDispPanel& getDisplay() noexcept { return display; }
    const juce::DrawablePath& getConnectors() const noexcept { return connectors; }

private:
    juce::Rectangle<float> displayFrame;
    std::array<juce::Rectangle<float>, 2> separators;
    std::array<XoverBandUnitPanel, numBands> bands;
    XoverDispPanel display;
    juce::DrawablePath background, connectors;
    juce::ValueTree stateTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_XoverPanel)
};
