#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Checks on a plug-in editor shown in a real window, read from the screen as a user sees it.
    Each prints what it found and returns whether it held. [message thread] */
namespace EditorCommands
{
/** A plug-in's editor in a window of its own at the screen's top-left; the window lets go of the
    editor before the editor goes. */
struct ShownEditor
{
    ShownEditor() = default;
    ShownEditor (ShownEditor&&) = default;
    ~ShownEditor();

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

/** Opens the plug-in's editor in a window and lets it draw (see waitUntilDrawn); without an
    editor (the reason printed) the result holds none. */
ShownEditor showEditor (juce::AudioProcessor& plugin);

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
} // namespace EditorCommands
