#pragma once

#include <juce_core/juce_core.h>

/** The clipper used with the real pointer in the hosted editor: inserted through the rack's add
    menu, its panel shows its curve, and dragging its Drive knob up changes the plug-in's output
    (measured). Needs a display. [message thread] */
namespace EditorDistFxScenario
{
/** qo_host distfx <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorDistFxScenario
