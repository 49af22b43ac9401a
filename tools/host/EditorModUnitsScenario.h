#pragma once

#include <juce_core/juce_core.h>

/** The live-display modulator units in the hosted editor with the real pointer: an LFO, a random
    unit, an envelope follower, an XY pad and a 2D LFO in the saved rack; their displays move
    while audio runs. Each unit's output (X of the pad and the 2D LFO) is then dragged from its
    drag item onto the SVF cutoff's first modulation slot, one at a time, and an 8 kHz tone through
    the plug-in shows it: the band rises once per LFO and 2D LFO cycle, holds a level for each
    random step, opens with bursts of the tone through the envelope follower, and follows the
    pad's point as the pointer presses and drags it. Needs an X display. */
namespace EditorModUnitsScenario
{
int run (const juce::StringArray& args);
} // namespace EditorModUnitsScenario
