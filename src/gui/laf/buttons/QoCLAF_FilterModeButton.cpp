/*
 * Paints a flat box in the background pass and a stroked response curve in the text pass. The
 * passes share lineThickness, so the background must be drawn first for the same button; otherwise
 * the curve gets the width meant for another height.
 */
#include "gui/laf/buttons/QoCLAF_FilterModeButton.h"

#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
struct Curve
{
    const char* caption;
    QoIconId icon;
};

const Curve curves[] = {
    { "LP", QoIconId::lpPath },      { "BP", QoIconId::bpPath },     { "HP", QoIconId::hpPath },
    { "NOTCH", QoIconId::notchPath }, { "LO", QoIconId::lowShelfPath }, { "BELL", QoIconId::bellPath },
    { "HI", QoIconId::highShelfPath },
};
} // namespace

float QoCLAF_FilterModeButton::lineThicknessFor (int height) noexcept
{
    // A height of 26 gives 2.0; heights up to 13 stay at 1 and those from 51 up at 4.
    return juce::jlimit (1.0f, 4.0f, (float) (height - 1) * 0.08f);
}

void QoCLAF_FilterModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    g.fillAll (colour (button, juce::TextButton::buttonColourId));
    // Set ahead of the early return, because the text pass still reads it for a button too small
    // to get a box.
    lineThickness = lineThicknessFor (button.getHeight());

    // The pixel box is one pixel smaller than the button, so below 2 pixels it would be thinner
    // than a pixel.
    if (! button.isEnabled() || button.getWidth() < 2 || button.getHeight() < 2)
        return;

    juce::Path box;
    box.addRectangle (pixelBox (button));

    if (button.getToggleState())
        fill (g, box, colour (button, juce::TextButton::buttonOnColourId));
    if (highlighted)
        stroke (g, box, colour (button, juce::TextButton::buttonOnColourId), 1.0f);
}

void QoCLAF_FilterModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    auto ink = colour (button, button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (! button.getToggleState() && button.isMouseOver())
        ink = ink.brighter (0.7f);

    juce::Path curve;
    // The match is exact, including case. An unknown caption leaves the path empty and nothing is
    // stroked.
    for (const auto& row : curves)
        if (button.getButtonText() == row.caption)
        {
            curve = icons->get (row.icon);
            break;
        }

    // The path is scaled before it is stroked, so the line width is not scaled with it.
    stroke (g, fitted (curve, truncatedInset (button, 0.2f)), ink, lineThickness);
}
