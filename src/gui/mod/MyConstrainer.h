#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a dragged shape point's centre inside its limit area; the first point and the curvature
    handles move only vertically. [message thread] */
class MyConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool, bool, bool, bool) override;

    juce::Rectangle<int> limitArea;
    bool lockX = false;
    bool isHandle = false;
};
