#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The three editor windows that share the place over the upper row (step sequencer 1's, shaper
    1's and the sequencer's grid window), opened one after another with the real pointer in every
    order of two: each opening closes the open window through its owner, whose flag in the saved
    state goes to 0, whose Open goes off and whose hidden controls show again. The grid's Open lies
    in the sequencer strip under the other windows, so the grid comes back over them through the
    top bar's Undo of their opening. For the rack of the
    shaperstep scenario (step sequencer 1, then shaper 1) at 1160 x 760, with no window open and
    the sequencer off. Each step prints its outcome. [message thread] */
namespace EditorWindowSlotSteps
{
/** Runs the openings from the editor shown at origin (screen coordinates); true when all held. */
bool run (juce::AudioPluginInstance&, juce::Point<int> origin);
} // namespace EditorWindowSlotSteps
