#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The two-value slider of a step sequencer's step range: a press between the thumbs drags the
    whole range, keeping its length at the edges; the range always spans at least two whole
    steps. The owner sets style (TwoValueHorizontal), range and looks. [message thread] */
class RangeSlider : public juce::Slider
{
public:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void valueChanged() override;

    bool isRangeDragging() const noexcept { return rangeDragging; }

private:
    bool rangeDragging = false;
    float minPosAtPress = 0.0f, maxPosAtPress = 0.0f;
};
