#pragma once

#include <juce_core/juce_core.h>

/** The clipper and the compressor used with the real pointer in the hosted editor, each inserted
    through the rack's add menu: the clipper's panel shows its curve and dragging its Drive knob up
    changes the plug-in's output (measured); the compressor's level dot shows while a loud sine
    plays. Needs a display. [message thread] */
namespace EditorDistFxScenario
{
/** qo_host distfx <bundle>; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorDistFxScenario
