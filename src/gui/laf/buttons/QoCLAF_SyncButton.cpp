/*
 * Draws a switch whose box carries the state colour and whose metronome is laid over it in the
 * text pass. Both passes read the toggle state directly, so box and icon change together.
 */
#include "gui/laf/buttons/QoCLAF_SyncButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_SyncButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const bool enabled = button.isEnabled();
    const auto box = pixelBox (button);
    // One radius serves the fill and the outline, so their corners coincide. Text that is not a
    // number reads as 0 and gives square corners.
    const auto corner = QoLafProps::readText (button, QoLafProps::corner, "0").getFloatValue();

    // A disabled switch shows the off colour even while toggled, and its metronome is left out.
    g.setColour (colour (button, enabled && button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                    : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (box, corner);

    const auto outline = QoLafProps::readColour (button, QoLafProps::outlinecolor, juce::Colour (0xff101010));
    g.setColour (outline.withAlpha ((juce::uint8) (highlighted && enabled ? 0xff : 0x99)));
    g.drawRoundedRectangle (box, corner, 1.0f);
}

void QoCLAF_SyncButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    fill (g, fitted (icons->get (QoIconId::svgMetronome), truncatedInset (button, 0.1f)),
          colour (button, button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
}
