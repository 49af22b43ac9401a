#pragma once

#include <juce_core/juce_core.h>

/** The modulation rack in a real host window, driven with the real pointer: a saved rack shows
    its units, a unit added through an insert slot's menu reaches the host's saved state, and the
    top bar's Undo takes it back. [message thread] */
namespace EditorModRackScenario
{
/** qo_host modrack <bundle>: returns the process exit code. Needs a display. */
int run (const juce::StringArray& args);
} // namespace EditorModRackScenario
