#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace qotest
{
/** Distance between two phases on the unit circle, so that 0.0, 1.0 and 0.99999 count as near. */
inline double phaseDistance (double a, double b)
{
    const auto d = std::fmod (std::abs (a - b), 1.0);
    return std::min (d, 1.0 - d);
}

/** A buffer that owns its samples and hands out a block over them. */
struct TestBlock
{
    TestBlock (int channels, int samples, float fill = 0.0f) : buffer (channels, samples)
    {
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), fill, samples);
    }

    juce::dsp::AudioBlock<float> block() { return juce::dsp::AudioBlock<float> (buffer); }
    float* channel (int c) { return buffer.getWritePointer (c); }
    std::vector<float> samples (int c) const
    {
        const auto* p = buffer.getReadPointer (c);
        return { p, p + buffer.getNumSamples() };
    }

    juce::AudioBuffer<float> buffer;
};
} // namespace qotest
