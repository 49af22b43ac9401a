#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The crossover display's two-thumb slider: a drag keeps the two points at least minGap apart
    and inside 0 .. 1; values set by code are taken as they are. [message thread] */
class XoverSlider : public juce::Slider
{
public:
    static constexpr double minGap = 0.1;

    double snapValue (double attemptedValue, juce::Slider::DragMode) override;
};
