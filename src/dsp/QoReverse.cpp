#include "dsp/QoReverse.h"

#include <algorithm>
#include <cmath>

namespace
{
// Zero at 0, 0.5 and 1 and close to 1 between them; the steep power keeps the fades short.
float reverseWindow (float x)
{
    const auto p = std::fmod (x + 0.5f, 1.0f);
    const auto a = std::abs (2.0f * p - 1.0f);
    const auto u = std::abs (2.0f * a - 1.0f);
    return 1.0f - std::pow (u, 25.0f);
}
} // namespace

QoReverse::QoReverse()
    : buffer (numRingChannels, 44100 + guardSamples)
{
    buffer.clear();
}

void QoReverse::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRateF = (float) spec.sampleRate;
    invRate = 1.0f / std::max (sampleRateF, 8000.0f);
    length = std::max (1, (int) sampleRateF);
    buffer.setSize (numRingChannels, length + guardSamples);
    buffer.clear();
    // An odd point count puts x = 0.5 on a table point, so the window really is 0 at the middle
    // crossing; with an even count it would read about 0.18 there and click.
    window.initialise (reverseWindow, 0.0f, 1.0f, 257);
    writePos = 0;
}

void QoReverse::clear() noexcept
{
    buffer.clear();
    writePos = 0;
}

void QoReverse::writeBlock (const juce::dsp::AudioBlock<const float>& input, int numChannels, int numSamples) noexcept
{
    if (length - (writePos + numSamples) < 2)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            const auto* in = input.getChannelPointer ((size_t) c);
            auto* ring = buffer.getWritePointer (c);
            auto index = writePos;
            for (int i = 0; i < numSamples; ++i)
            {
                ring[index] = in[i];
                if (++index == length)
                    index = 0;
            }
        }
        return;
    }

    for (int c = 0; c < numChannels; ++c)
        std::copy_n (input.getChannelPointer ((size_t) c), numSamples, buffer.getWritePointer (c) + writePos);
}

void QoReverse::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numChannels = std::min ((int) block.getNumChannels(), numRingChannels);
    const auto numSamples = (int) block.getNumSamples();
    if (numChannels < 1 || numSamples < 1)
        return;

    writeBlock (context.getInputBlock(), numChannels, numSamples);

    // The read position mirrors the write position, so the two meet where the window is zero.
    for (int c = 0; c < numChannels; ++c)
    {
        const auto* ring = buffer.getReadPointer (c);
        auto* out = block.getChannelPointer ((size_t) c);
        for (int i = 0; i < numSamples; ++i)
        {
            auto r = length - writePos - i;
            while (r < 0)
                r += length;
            out[i] = ring[r] * window.processSample ((float) r * invRate);
        }
    }

    writePos = (writePos + numSamples) % length;
}
