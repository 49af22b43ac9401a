/*
 * Draws a menu entry in two passes: a filled, outlined box first, then the caption over it. The
 * box is inset, but the caption is centred in the full bounds, so its size follows the button's
 * height and not the box's.
 */
#include "gui/laf/buttons/QoCLAF_ModSelButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_ModSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const bool enabled = button.isEnabled();
    const auto box = roundedBox (insetBox (button), 2.0f);
    const auto onColour = colour (button, juce::TextButton::buttonOnColourId);

    // Being on counts only while enabled; a disabled entry keeps the off colour and, in the text
    // pass, loses its caption.
    fill (g, box, isOn (button) && enabled ? onColour : colour (button, juce::TextButton::buttonColourId));
    stroke (g, box, juce::Colour (0xff101010), 0.5f);
    if (highlighted && enabled)
        stroke (g, box, onColour, 2.0f);
}

void QoCLAF_ModSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    // The size property arrives as text; getFloatValue yields 0 for text that does not start with
    // a number.
    QoCLAF_Base::drawText (g, button.getButtonText(), QoLafProps::readText (button, QoLafProps::fontface, "Bold"),
                           button.getLocalBounds().toFloat(),
                           QoLafProps::readText (button, QoLafProps::fontsize, "0.7").getFloatValue(),
                           colour (button, isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
                           juce::Justification::centred);
}
