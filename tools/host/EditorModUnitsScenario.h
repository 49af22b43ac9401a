#pragma once

#include <juce_core/juce_core.h>

/** The live-display modulator units in the hosted editor with the real pointer: an LFO, a random
    unit, an envelope follower, an XY pad and a 2D LFO in the saved rack; their displays move
    while audio runs; the XY pad's point follows presses and drags, and the SVF cutoff, which
    the saved state assigns to the pad's X output, opens and shuts the rendered 8 kHz band with
    it. Needs an X display. */
namespace EditorModUnitsScenario
{
int run (const juce::StringArray& args);
} // namespace EditorModUnitsScenario
