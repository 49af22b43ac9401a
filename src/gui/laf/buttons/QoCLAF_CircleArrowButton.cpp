/*
 * Paints a single icon, chosen by a property and coloured by the button state, entirely in the
 * background pass.
 */
#include "gui/laf/buttons/QoCLAF_CircleArrowButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_CircleArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    // The match is exact; any other value selects the circle arrow.
    const auto id = QoLafProps::readText (button, QoLafProps::svgname, {}) == "cate" ? QoIconId::svgCategory : QoIconId::svgCircleArrow;
    const auto area = shrunk (button.getLocalBounds().toFloat(), 0.01f * (float) button.getHeight());

    fill (g, fitted (icons->get (id), area),
          colour (button, isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    // Drawn last so that the frame stays on top of the icon.
    if (highlighted)
        drawHoverFrame (g, button);
}
