#pragma once

#include "dsp/QoVectorOps.h"

#include <juce_dsp/juce_dsp.h>

/** The mono detector input of the compressor and the gate: with exactly two channels the larger
    of the two signed samples, max (left, right) (not the larger magnitude, so a loud negative
    half-wave on one side is not seen); with any other channel count the first channel.
    `destination` holds at least n samples. [audio thread] */
inline void qoSignedStereoMax (const juce::dsp::AudioBlock<float>& block, size_t start, float* destination, int n) noexcept
{
    const auto* first = block.getChannelPointer (0) + start;
    if (block.getNumChannels() == 2)
        qoVec::vmax (first, block.getChannelPointer (1) + start, destination, n);
    else
        juce::FloatVectorOperations::copy (destination, first, n);
}
