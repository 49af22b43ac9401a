#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Checks on a plug-in editor shown in a real window, read from the screen as a user sees it.
    Each prints what it found and returns whether it held. [message thread] */
namespace EditorCommands
{
/** The SVF cutoff knob's two modulation slots at the design size (editor coordinates). */
inline const juce::Point<int> cutoffSlotA { 254, 301 };
inline const juce::Point<int> cutoffSlotB { 254, 328 };

/** Presses a mouse button (1 left, 3 right) on from (screen coordinates), moves the pointer in
    steps to to and lets go, letting the editor follow each step. */
void drag (juce::Point<int> from, juce::Point<int> to, int buttonNumber);

/** Drops a modulator's output handle at item on the modulation slot at slot (screen coordinates),
    then drags the slot's depth knob up to full depth (a slot takes a new source at depth 0). */
void assignAtFullDepth (juce::Point<int> item, juce::Point<int> slot);

/** Opens the assign menu of the modulation slot at slot (screen coordinates) with a right click
    and picks its row (0 "Clear"); false when no menu showed below the slot. At the design size,
    where a row is 0.033 of the editor's height. */
bool pickFromAssignMenu (juce::Point<int> slot, int row);

/** Writes what the screen shows in area (screen coordinates) to file as PNG and says so. */
void saveScreen (juce::Rectangle<int> area, const juce::File& file);

/** Lets the message loop run until the editor's window shows the header's background and the
    master plate drawn (an LV2 editor draws later than a VST3 one), for at most ten seconds. */
void waitUntilDrawn (juce::Component& editor);

/** At 1160 x 760: the header, the top bar, the master section and the tooltip line are drawn. */
bool checkLayout (juce::Component& editor);

/** At 1160 x 760: hovering the input knob shows its tip in the tooltip line, and leaving it for
    an empty plate clears the line. */
bool checkTooltipLine (juce::Component& editor);

/** Picks "130%" from the main menu's "Resize" submenu with the pointer and expects the window
    the host holds to become 1508 x 987; then "Reset Window Size" brings back 1160 x 760. */
bool zoomThroughMainMenu (juce::Component& editor);
/** Opens the main menu with the pointer and clicks the item in row (0 is "Initialize All Param
    Values"; separators count as rows); false when the menu did not open. */
bool pickFromMainMenu (juce::Component& editor, int row);
} // namespace EditorCommands
