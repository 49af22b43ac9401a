/*
 * Paints in two passes: the background pass fills the bounds and adds the shared state box, then
 * the text pass lays a chevron over it in place of the caption.
 */
#include "gui/laf/buttons/QoCLAF_ArrowButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_ArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    // Comes first: the state box may have rounded corners, and this colour shows outside them.
    g.fillAll (QoLafProps::readColour (button, QoLafProps::bgcolor, juce::Colours::black));
    QoButtonDrawing::drawStateBox (g, button, highlighted, true);
}

void QoCLAF_ArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    const auto chevron = button.getButtonText() == "<" ? QoIconId::svgLeftArrow : QoIconId::svgRightArrow;
    // At a height of 20 the inset is trunc(3.8) = 3 pixels.
    fill (g, fitted (icons->get (chevron), truncatedInset (button, 0.19f)),
          colour (button, isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
}
