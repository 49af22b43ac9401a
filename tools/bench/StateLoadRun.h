#pragma once

#include "StepBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** States loaded into a running plug-in, as a host loads a project or a preset while its audio
    thread goes on: the blocks of that audio thread, each with its wall time and the audio
    thread's own CPU time. */
namespace stateloadrun
{
/** Loads states[0], states[1], … in turn, `loads` times in all, while an audio thread of its own
    runs the prepared plug-in in blocks of `block` samples at real-time pace on input (looped);
    after each load the message loop turns for settleMs, so the work that follows a load (rack
    rebuilds on timers) happens as in a host. Every block is tagged with the load it followed
    (-1 before the first). [message thread] */
std::vector<stepblocks::Block> run (juce::AudioPluginInstance& plugin, const std::vector<juce::MemoryBlock>& states,
                                    int loads, int settleMs, double sampleRate, int block,
                                    const juce::AudioBuffer<float>& input);
} // namespace stateloadrun
