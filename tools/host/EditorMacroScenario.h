#pragma once

#include <juce_core/juce_core.h>

/** The first macro panel in a real host window, driven with the real pointer: "Button" on the
    macro's selector shows the macro button, and pressing and releasing it moves the host's
    "Macro Button1" to 1 and back to 0 (the button is momentary until told otherwise).
    [message thread] */
namespace EditorMacroScenario
{
/** qo_host macro <bundle>: returns the process exit code. Needs a display. */
int run (const juce::StringArray& args);
} // namespace EditorMacroScenario
