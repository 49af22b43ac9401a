#pragma once

#include <juce_core/juce_core.h>

/** The biquad used with the real pointer in the hosted editor: inserted through the rack's add
    menu, its panel shows; in "LP" at its default cutoff it damps a 5 kHz sine, and dragging
    Cutoff up lets the sine through. Measured on the plug-in's output. Needs a display.
    [message thread] */
namespace EditorFilterFxScenario
{
/** qo_host filterfx <bundle> [png of the editor with the unit]; the process exit code. */
int run (const juce::StringArray& args);
} // namespace EditorFilterFxScenario
