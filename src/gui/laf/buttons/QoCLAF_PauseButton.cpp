/*
 * Draws a flat button whose icon is looked up by a property and not by the caption, so the button
 * text has no effect on the picture. The background pass covers the whole area, and the text pass
 * then fills the icon in the ink of the toggle state.
 */
#include "gui/laf/buttons/QoCLAF_PauseButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
const QoButtonDrawing::NamedIcon transportIcons[] = {
    { "pause", QoIconId::svgPause }, { "reverse", QoIconId::svgRev }, { "repeat", QoIconId::svgRpt }, { "trig", QoIconId::svgTrig },
};
} // namespace

void QoCLAF_PauseButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    g.fillAll (colour (button, juce::TextButton::buttonColourId));
    // The half-pixel inset puts the centre of the 1 pixel line inside the edge, so the full line
    // width is visible.
    if (highlighted && button.isEnabled())
        strokeRect (g, shrunk (button.getLocalBounds().toFloat(), 0.5f), juce::Colour (0xff808080), 1.0f);
}

void QoCLAF_PauseButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    const auto name = QoLafProps::readText (button, QoLafProps::svgname, "pause");
    // A name that matches no row leaves the button with its background alone.
    for (const auto& row : transportIcons)
        if (name == row.name)
        {
            fill (g, fitted (icons->get (row.icon), truncatedInset (button, 0.1f)),
                  colour (button, button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
            return;
        }
}
