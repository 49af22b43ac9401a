#pragma once

#include <juce_core/juce_core.h>

/** The shaper and step-sequencer units in a real host window, driven with the real pointer: their
    drag handles dropped on the SVF cutoff's modulation slots and the depths turned up, the step
    editor window opened from the unit, its dice clearing the steps and a drag across its bars
    raising them, the shaper's window taking the place; the rendered 8 kHz band follows the
    shaper's drawn shape each cycle, and the steps. Then the two windows and the sequencer's grid
    window open one after another in every order of two, each closing the last through its owner
    (EditorWindowSlotSteps). [message thread] */
namespace EditorShaperStepScenario
{
/** qo_host shaperstep <bundle>: returns the process exit code. Needs a display. */
int run (const juce::StringArray& args);
} // namespace EditorShaperStepScenario
