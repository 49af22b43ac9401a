#pragma once

#include <juce_core/juce_core.h>

/** The simple delay used with the real pointer in the hosted editor, inserted through the rack's
    add menu: its panel shows, and dragging its FB box up lengthens the echo tail of a click,
    measured on the plug-in's output; then the filter delay, inserted the same way, draws its
    filter's response. Needs a display. [message thread] */
namespace EditorDelayScenario
{
/** qo_host delays <bundle> [--out editor.png]; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorDelayScenario
