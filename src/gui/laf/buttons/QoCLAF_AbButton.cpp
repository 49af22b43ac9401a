/*
 * Paints two-state buttons as two halves with one character each. Both background methods first
 * call drawFrame, which lays down the fill, divider and outline and hands back the area to split,
 * or an empty optional that makes the caller stop. isActive then decides which half is selected
 * and how the two text colours are shared out. The hover frame comes last so that the boxes can't
 * cover it.
 */
#include "gui/laf/buttons/QoCLAF_AbButton.h"

#include <optional>

#include "gui/laf/buttons/QoButtonDrawing.h"

using namespace QoButtonDrawing;

namespace
{
const juce::Colour selectedBox (0xffd0d0d0), unselectedOutline (0xff808080);

/** The common frame: background, a vertical middle line and the outer rectangle. Returns the
    frame (0.5, 0.5, w', h'), or nothing for a disabled button, which shows only this. */
std::optional<juce::Rectangle<float>> drawFrame (juce::Graphics& g, juce::Button& button)
{
    g.fillAll (colour (button, juce::TextButton::buttonColourId));

    // A 20 x 10 button gives the frame (0.5, 0.5, 19, 9) and puts the middle line at x = 10.
    const auto frame = shrunk (button.getLocalBounds().toFloat(), 0.5f);
    // The cast picks the overload that takes alpha as 0..255; the float overload expects 0..1.
    const auto lineColour = colour (button, juce::TextButton::buttonOnColourId).withAlpha ((juce::uint8) 0xb2);
    const auto midX = frame.getX() + 0.5f * frame.getWidth();
    g.setColour (lineColour);
    g.drawLine (midX, frame.getY(), midX, frame.getBottom());
    strokeRect (g, frame, lineColour, 1.0f);

    if (! button.isEnabled())
        return std::nullopt;
    return frame;
}

bool isActive (const juce::Button& button)
{
    // Holding an untoggled button already shows the other state; a toggled one looks the same held
    // or not.
    return isOn (button) && button.isEnabled();
}

// The selected box is filled light grey, the other only outlined.
void drawSelectable (juce::Graphics& g, juce::Rectangle<float> box, bool selected)
{
    if (selected)
    {
        g.setColour (selectedBox);
        g.fillRect (box);
    }
    else
    {
        strokeRect (g, box, unselectedOutline, 1.0f);
    }
}

void drawCharacter (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float heightFactor, juce::Colour c)
{
    QoCLAF_Base::drawText (g, text, "SemiBold", box, heightFactor, c, juce::Justification::centred);
}
} // namespace

void QoCLAF_AbButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto frame = drawFrame (g, button);
    if (! frame)
        return;

    const bool active = isActive (button);
    const auto off = colour (button, juce::TextButton::textColourOffId), on = colour (button, juce::TextButton::textColourOnId);
    // removeFromTop cuts its slice off the rectangle it is called on, so the copy ends up as the
    // lower half while the frame stays whole for the hover stroke. A frame 19 high splits into 9.5
    // and 9.5.
    auto bottom = *frame;
    const auto top = bottom.removeFromTop (0.5f * frame->getHeight());

    drawSelectable (g, top, ! active);
    drawCharacter (g, "A", top, 1.0f, active ? off : on);
    drawSelectable (g, bottom, active);
    drawCharacter (g, "B", bottom, 1.0f, active ? on : off);

    if (highlighted)
        strokeRect (g, *frame, juce::Colour (0xffa0a0a0), 1.0f);
}

void QoCLAF_PosOrNegButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto frame = drawFrame (g, button);
    if (! frame)
        return;

    const bool active = isActive (button);
    const auto off = colour (button, juce::TextButton::textColourOffId), on = colour (button, juce::TextButton::textColourOnId);
    auto right = *frame;
    const auto left = right.removeFromLeft (0.5f * frame->getWidth());

    // Box and character always take opposite colours of the pair, so the character stands out from
    // its box in both states.
    g.setColour (active ? on : off);
    g.fillRect (left);
    drawCharacter (g, "+", left, 1.2f, active ? off : on);

    g.setColour (active ? off : on);
    g.fillRect (right);
    drawCharacter (g, "-", right, 1.5f, active ? on : off);

    if (highlighted)
        strokeRect (g, *frame, colour (button, juce::TextButton::buttonOnColourId), 1.0f);
}
