#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a dragged handle wholly inside an area of its parent: its top-left corner stays within
    [area x, area right − handle width] × [area y, area bottom − handle height]. The dual
    display's handles use it, and so will the formant pad's point. [message thread] */
class MyConstrainer2 : public juce::ComponentBoundsConstrainer
{
public:
    void setAllowedArea (juce::Rectangle<int> area) noexcept { allowedArea = area; }

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    juce::Rectangle<int> allowedArea;
};
