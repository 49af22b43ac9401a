#include "gui/widgets/RangeSlider.h"

void RangeSlider::mouseDown (const juce::MouseEvent& e)
{
    const float w = (float) getWidth();
    const float r = (float) getLookAndFeel().getSliderThumbRadius (*this);
    minPosAtPress = (float) valueToProportionOfLength (getMinValue()) * w;
    maxPosAtPress = (float) valueToProportionOfLength (getMaxValue()) * w;

    rangeDragging = e.position.x > minPosAtPress + r + 1.0f && e.position.x < maxPosAtPress - (r + 1.0f);
    if (! rangeDragging)
        juce::Slider::mouseDown (e);
}

void RangeSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! rangeDragging)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (e);
        return;
    }

    const float w = (float) juce::jmax (getWidth(), 1);
    // The shift stops where an end meets its limit, so one long move keeps the span as small
    // moves do.
    const int d = juce::jlimit ((int) -minPosAtPress, (int) (w - maxPosAtPress),
                                juce::roundToInt (e.position.x - e.mouseDownPosition.x));
    const auto newMin = proportionOfLengthToValue (juce::jlimit (0.0, 1.0, (double) ((minPosAtPress + (float) d) / w)));
    const auto newMax = proportionOfLengthToValue (juce::jlimit (0.0, 1.0, (double) ((maxPosAtPress + (float) d) / w)));

    // Each end is held by the other (no nudging): moving right, the upper end goes first so the
    // lower one is not stopped at the old upper end; moving left, the lower end goes first.
    if (d > 0)
    {
        setMaxValue (newMax, juce::sendNotificationAsync, false);
        setMinValue (newMin, juce::sendNotificationAsync, false);
    }
    else
    {
        setMinValue (newMin, juce::sendNotificationAsync, false);
        setMaxValue (newMax, juce::sendNotificationAsync, false);
    }
}

void RangeSlider::valueChanged()
{
    if (getMinValue() != getMaxValue())
        return;

    if (getMaxValue() + 1.0 <= getMaximum())
        setMaxValue (getMaxValue() + 1.0, juce::sendNotificationAsync, false);
    else
        setMinValue (getMinValue() - 1.0, juce::sendNotificationAsync, false);
}
