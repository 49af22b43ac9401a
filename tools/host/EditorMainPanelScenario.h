#pragma once

#include <juce_core/juce_core.h>

/** The whole editor in a real host window, driven with the real pointer: a saved state opens with
    every section showing it, a preset picked from the top bar's preset menu changes every
    section, one Undo takes back one gesture and Redo brings it again as the host reports, and
    "Initialize All Param Values" from the main menu resets every section. [message thread] */
namespace EditorMainPanelScenario
{
/** qo_host mainpanel <bundle> [--out editor.png]: returns the process exit code. Needs a display
    and a HOME of its own (it writes a preset into the default preset folder there). */
int run (const juce::StringArray& args);
} // namespace EditorMainPanelScenario
