/*
 * Paints four picture buttons wholly in their background passes, keeping no state between calls.
 * The grid cell and the lock fill their bounds first and still draw when disabled, with the off
 * colour for dot and padlock. The clear and dice buttons return at once when disabled and
 * otherwise leave their background unpainted, so what lies behind them shows through.
 */
#include "gui/laf/buttons/QoCLAF_GridButtons.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

using namespace QoButtonDrawing;

float QoCLAF_GridButton::dotInset (int height) noexcept
{
    // A height of 50 gives 4.5; heights up to 11 are held at 1 and those from 112 up at 10.
    return juce::jlimit (1.0f, 10.0f, 0.09f * (float) height);
}

void QoCLAF_GridButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (colour (button, juce::TextButton::buttonColourId));

    const bool enabled = button.isEnabled();
    juce::Path dot;
    // The inset is the same on all sides, so a cell that is not square gets an ellipse.
    dot.addEllipse (shrunk (button.getLocalBounds().toFloat(), dotInset (button.getHeight())));

    fill (g, dot, colour (button, isOn (button) && enabled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    if (highlighted && enabled)
        stroke (g, dot, colour (button, juce::TextButton::buttonOnColourId).brighter (0.7f), 1.0f);
}

void QoCLAF_ClearButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    if (! button.isEnabled())
        return;

    const auto area = shrunk (button.getLocalBounds().toFloat(), 0.5f);
    // Only holding lights the icon; the toggle state is not consulted.
    fill (g, fitted (icons->get (QoIconId::svgDel), area),
          colour (button, isHeld (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    if (highlighted)
        strokeRect (g, area, juce::Colour (0xffd0d0d0), 1.0f);
}

void QoCLAF_DiceButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    if (! button.isEnabled())
        return;

    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool active = button.getToggleState() || button.isMouseButtonDown();
    auto ink = colour (button, active ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // Darkening is limited to the idle die, so hovering never alters the on colour.
    if (! active && highlighted)
        ink = ink.darker (0.2f);

    // Trims 12 % at top and bottom: a height of 50 gives y = 6 and a height of 38.
    fill (g, fitted (icons->get (QoIconId::svgDice), { 0.0f, 0.12f * h, juce::jmax (w, 0.0f), juce::jmax (h - 0.24f * h, 0.0f) }), ink);
}

void QoCLAF_LockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (QoLafProps::readColour (button, QoLafProps::bgcolor, juce::Colour (0xff202020)));

    const auto rim = shrunk (button.getLocalBounds().toFloat(), 0.5f);
    // For a width of 30 the rim spans 0.5..29.5 and the plate 1..29, so half a pixel of the dark
    // rim shows on each side.
    const juce::Rectangle<float> plate (1.0f, 1.0f, juce::jmax (rim.getWidth() - 1.0f, 0.0f), juce::jmax (rim.getHeight() - 1.0f, 0.0f));
    const bool toggled = button.getToggleState();

    g.setColour (juce::Colour (0xff101010));
    g.fillRoundedRectangle (rim, 4.0f);
    g.setColour (colour (button, juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (plate, 4.0f);
    // Painted over the base plate, so a translucent on colour blends with buttonColourId.
    if (toggled)
    {
        g.setColour (colour (button, juce::TextButton::buttonOnColourId));
        g.fillRoundedRectangle (plate, 4.0f);
    }

    if (highlighted)
        strokeRect (g, rim, juce::Colours::white, 1.0f);

    // A disabled but toggled lock keeps the on plate while its padlock falls back to the off
    // colour. The padlock comes last, over the hover frame.
    fill (g, fitted (icons->get (QoIconId::svgLock), shrunk (rim, 0.14f * rim.getHeight())),
          colour (button, toggled && button.isEnabled() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
}
