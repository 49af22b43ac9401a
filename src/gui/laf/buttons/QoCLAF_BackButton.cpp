/*
 * Paints the shared state box in the background pass and a chevron over it in the text pass, sized
 * by the button's width and a scale property.
 */
#include "gui/laf/buttons/QoCLAF_BackButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_BackButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    QoButtonDrawing::drawStateBox (g, button, highlighted, true);
}

void QoCLAF_BackButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    // The margin follows the width on all four sides.
    const auto area = shrunk (button.getLocalBounds().toFloat(), 0.1f * (float) button.getWidth());
    // Text that is not a number parses as 0, which shrinks the chevron to a point. A factor above
    // 1 reaches beyond the margin.
    const auto scale = QoLafProps::readText (button, QoLafProps::scale, "1.0").getFloatValue();
    const auto chevron = scaledAbout (fitted (icons->get (QoIconId::svgBack), area), scale, area.getCentre());

    fill (g, chevron, colour (button, button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
}
