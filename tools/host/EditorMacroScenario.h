#pragma once

#include <juce_core/juce_core.h>

/** The first macro in a real host window, driven with the real pointer, its output assigned to
    the SVF low-pass's cutoff: turning the macro knob down shuts the rendered 8 kHz band and
    turning it up opens it; then "Button" on the macro's selector shows the macro button, and
    pressing and releasing it moves the host's "Macro Button1" to 1 and back to 0 (the button is
    momentary until told otherwise). [message thread] */
namespace EditorMacroScenario
{
/** qo_host macro <bundle>: returns the process exit code. Needs a display. */
int run (const juce::StringArray& args);
} // namespace EditorMacroScenario
