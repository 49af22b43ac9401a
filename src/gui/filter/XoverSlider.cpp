#include "gui/filter/XoverSlider.h"

double XoverSlider::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    if (getThumbBeingDragged() == 1)
        return attemptedValue < 0.0 ? 0.0 : juce::jmin (attemptedValue, getMaxValue() - minGap);
    if (getThumbBeingDragged() == 2)
        return getMinValue() + minGap > attemptedValue ? getMinValue() + minGap : juce::jmin (attemptedValue, 1.0);
    return attemptedValue;
}
