#pragma once

#include "StepBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

/** A running plug-in changed step by step on the message thread (states loaded, a parameter
    moved), as a host changes it while its audio thread goes on: the blocks of that audio
    thread, each with its wall time and the audio thread's own CPU time. */
namespace whileaudioruns
{
/** Makes change (0), change (1), … change (steps - 1) while an audio thread of its own runs the
    prepared plug-in in blocks of `block` samples at real-time pace on input (looped); after each
    change the message loop turns for settleMs, so the work that follows a change (rack rebuilds
    on timers) happens as in a host. Every block is tagged with the change it followed (-1 before
    the first, after a settling time left out). [message thread] */
std::vector<stepblocks::Block> run (juce::AudioPluginInstance& plugin, int steps, const std::function<void (int)>& change,
                                    int settleMs, double sampleRate, int block, const juce::AudioBuffer<float>& input);
} // namespace whileaudioruns
