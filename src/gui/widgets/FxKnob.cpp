/*
 * Filters slider input, dropping menu-gesture drags and snapping values in an enabled band.
 */
#include "gui/widgets/FxKnob.h"

void QoSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Read live, so Ctrl pressed in mid-drag also holds the value.
    const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime();
    if (modifiers.isCtrlDown() || modifiers.isRightButtonDown() || ! isEnabled())
        return;

    juce::Slider::mouseDrag (e);
}

double FxKnob::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    if (snapEnabled && snapLow <= attemptedValue && attemptedValue < snapHigh)
        return snapCentre;
    return attemptedValue;
}
