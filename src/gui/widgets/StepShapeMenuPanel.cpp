/*
 * Places sixteen selectors side by side, centring pixels lost to rounding: a width of 330 gives
 * 20-pixel columns, the first starting 5 pixels in.
 */
#include "gui/widgets/StepShapeMenuPanel.h"

StepShapeMenuPanel::StepShapeMenuPanel()
{
    for (auto& b : shapeButtons)
        addAndMakeVisible (b);
}

void StepShapeMenuPanel::resized()
{
    const int iw = juce::jmax (getWidth(), 2) - 2;
    const int s = (int) ((float) iw * 0.0625f);
    const int o = (int) ((iw - numSteps * s) * 0.5);
    for (int k = 0; k < numSteps; ++k)
        shapeButtons[(size_t) k].setBounds (o + 2 + k * s, 1, juce::jmax (s, 2) - 2, juce::jmax (getHeight(), 2) - 2);
}
