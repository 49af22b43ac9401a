/*
 * Draws a button with two lines of text, where both passes start from the same insetBox, so the
 * words stay aligned with the box. The background pass paints fill, outline and hover frame in
 * that order, and the text pass splits the box into a state row and a caption row.
 */
#include "gui/laf/buttons/QoCLAF_MacroButton.h"

#include "gui/laf/buttons/QoButtonDrawing.h"

void QoCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    const bool enabled = button.isEnabled();
    const auto box = roundedBox (insetBox (button), 4.0f);
    // A disabled button takes the off colour even while it is on.
    const auto fillColour = colour (button, isOn (button) && enabled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    fill (g, box, fillColour);
    stroke (g, box, fillColour.darker (0.5f), 0.5f);
    if (highlighted && enabled)
        stroke (g, box, juce::Colour (0xffd0d0d0), 1.0f);
}

void QoCLAF_MacroButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace QoButtonDrawing;

    if (! button.isEnabled())
        return;

    const bool on = isOn (button);
    const auto ink = colour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    auto lower = insetBox (button);
    // removeFromTop also cuts the strip off lower itself: a box 24 high leaves 12 for each row.
    const auto upper = lower.removeFromTop (lower.getHeight() * 0.5f);

    QoCLAF_Base::drawText (g, on ? "ON" : "OFF", "Medium", upper, 0.7f, ink, juce::Justification::centred);
    QoCLAF_Base::drawText (g, button.getButtonText(), "Bold", lower, 0.7f, ink, juce::Justification::centred);
}
