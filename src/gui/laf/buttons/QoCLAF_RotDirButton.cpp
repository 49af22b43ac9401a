/*
 * Draws one of two direction buttons from a single arrow shape: the caption decides whether it is
 * used as it is or mirrored. The background pass handles the disabled look and returns early, and
 * the text pass draws nothing then, so no arrow appears. Any caption other than "1" or "2" leaves
 * the box empty.
 */
#include "gui/laf/buttons/QoCLAF_RotDirButton.h"

#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_RotDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    using namespace QoButtonDrawing;

    const auto r = pixelBox (button);
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;

    auto box = connectedBox (r, 3.0f, button.getConnectedEdgeFlags());
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);

    if (! button.isEnabled())
    {
        stroke (g, box, onColour.withAlpha ((juce::uint8) 0x4c), 1.0f);
        return;
    }

    // Pressing fills the box at once, before the toggle state has changed.
    if (button.getToggleState() || down)
        fill (g, box, onColour);
    else
        stroke (g, box, colour (button, juce::TextButton::buttonColourId), 1.0f);

    if (highlighted)
    {
        const auto centre = box.getBounds().getCentre();
        // The ring is scaled about the box's own centre, so it sits evenly inside: a box 100 wide
        // gets a ring 93 wide, 3.5 in from each side, apart from the outline.
        stroke (g, scaledAbout (box, 0.93f, centre), onColour.brighter (0.1f), 1.5f);
    }
}

void QoCLAF_RotDirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    const bool on = isOn (button);
    auto ink = colour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // Only the off ink brightens under the mouse; the on ink stays the same.
    if (! on && button.isMouseOver())
        ink = ink.brighter (0.3f);

    const auto area = truncatedInset (button, 0.1f);
    const auto& caption = button.getButtonText();
    auto arrow = fitted (icons->get (QoIconId::svgRotData), area);

    if (caption == "1")
    {
        // Mirrored within the area's width, then fitted back to its centre at the same size.
        arrow.applyTransform (juce::AffineTransform (-1.0f, 0.0f, area.getWidth(), 0.0f, 1.0f, 0.0f));
        arrow = fitted (arrow, area);
    }
    else if (caption != "2")
    {
        return;
    }

    fill (g, arrow, ink);
}
