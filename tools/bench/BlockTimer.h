#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <chrono>

namespace blocktimer
{
/** Nanoseconds spent in process() over numBlocks blocks of `block` samples, each block first
    filled with the next stretch of the (stereo) noise; the filling is not timed. */
template <typename Process>
double timeBlocks (juce::AudioBuffer<float>& work, int block, int numBlocks, const juce::AudioBuffer<float>& noise,
                   Process&& process)
{
    const auto numNoiseBlocks = noise.getNumSamples() / block;
    std::chrono::steady_clock::duration spent {};
    for (int b = 0; b < numBlocks; ++b)
    {
        const auto offset = (b % numNoiseBlocks) * block;
        for (int ch = 0; ch < 2; ++ch)
            work.copyFrom (ch, 0, noise, ch, offset, block);
        const auto start = std::chrono::steady_clock::now();
        process();
        spent += std::chrono::steady_clock::now() - start;
    }
    return std::chrono::duration<double, std::nano> (spent).count();
}
} // namespace blocktimer
