#pragma once

#include <juce_core/juce_core.h>

/** The chorus used with the real pointer in the hosted editor, inserted through the rack's add
    menu: at its default Mix of 100 % and full stereo width its two channels part from the same
    mono sine, and dragging Mix to 0 % brings them back together. Measured on the plug-in's
    output. Needs a display. [message thread] */
namespace EditorModFxScenario
{
/** qo_host modfx <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorModFxScenario
