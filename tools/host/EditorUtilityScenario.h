#pragma once

#include <juce_core/juce_core.h>

/** The UTIL column's units in the hosted editor, inserted through the rack's add menu with the
    real pointer: UTILITY passes the input at its 0 dB default and dragging its Gain box up raises
    the plug-in's output (at most 12 dB), measured on the output; SCOPE draws a flat trace until a
    sine plays, then the sine. Needs a display. [message thread] */
namespace EditorUtilityScenario
{
/** qo_host utility <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorUtilityScenario
