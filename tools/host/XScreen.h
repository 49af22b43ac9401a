#pragma once

#include <juce_graphics/juce_graphics.h>

/** The X display as a user would meet it: the pointer moved and clicked through the XTEST
    extension, so every window (the plug-in's own among them) gets real events, and colours read
    back from the screen. Screen coordinates; each call opens and closes its own connection. */
namespace XScreen
{
/** Whether an X display can be opened. */
bool isAvailable();
bool moveTo (juce::Point<int> position);
bool click (juce::Point<int> position);
/** Moves to position and presses (down) or lets go of (up) a mouse button: 1 left, 3 right. */
bool button (juce::Point<int> position, int buttonNumber, bool down);
/** Presses the left button at from, moves to to in steps small moves, and releases it there. */
bool drag (juce::Point<int> from, juce::Point<int> to, int steps = 8);
/** Presses (down) or lets go of (up) the left Ctrl key. */
bool controlKey (bool down);
/** Presses and lets go of each key in turn, named as X names its keysyms ("a", "space",
    "Escape"); false, typing nothing, when a name is unknown. */
bool typeKeys (const juce::StringArray& keysymNames);
/** The screen's area as an image; an empty image without a display. */
juce::Image grab (juce::Rectangle<int> area);
} // namespace XScreen
