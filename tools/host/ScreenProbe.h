#pragma once

#include <juce_graphics/juce_graphics.h>

/** Reading what the screen shows while the message loop runs, for the editor scenarios.
    Screen coordinates. [message thread] */
namespace ScreenProbe
{
/** Lets the message loop run for milliseconds. */
void settle (int milliseconds);

juce::Colour pixelAt (juce::Point<int> screenPoint);

/** The colour at screenPoint once it is expected (a rack builds its units a little after the
    editor opens, and an LV2 editor draws later still), or what it is after five seconds. */
juce::Colour waitForColour (juce::Point<int> screenPoint, juce::Colour expected);

/** The smallest rectangle (screen coordinates) holding every pixel that differs between two grabs
    of area; empty when none does. */
juce::Rectangle<int> changedArea (const juce::Image& before, const juce::Image& after, juce::Rectangle<int> area);

/** How many pixels of area show colour. */
int countColour (juce::Rectangle<int> area, juce::Colour colour);
} // namespace ScreenProbe
