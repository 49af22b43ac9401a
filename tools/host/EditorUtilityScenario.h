#pragma once

#include <juce_core/juce_core.h>

/** The UTILITY unit used with the real pointer in the hosted editor: inserted through the rack's
    add menu, it passes the input at its 0 dB default, and dragging its Gain box up raises the
    plug-in's output by the dB its text shows (at most 12). Measured on the output. Needs a
    display. [message thread] */
namespace EditorUtilityScenario
{
/** qo_host utility <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorUtilityScenario
