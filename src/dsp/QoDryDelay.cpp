#include "dsp/QoDryDelay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

QoDryDelay::QoDryDelay (int maximumDelayInSamples)
    : maximumDelay (std::max (0, maximumDelayInSamples))
{
    setDelay (0.0f);
}

void QoDryDelay::prepare (size_t numChannels)
{
    // Room for the longest delay and one block copy of at least as many samples again.
    const auto size = (size_t) juce::nextPowerOfTwo (2 * (maximumDelay + 2));
    mask = size - 1;
    rings.assign (numChannels, std::vector<float> (size, 0.0f));
    writePositions.assign (numChannels, 0);
    allpassMemories.assign (numChannels, 0.0f);
}

void QoDryDelay::reset() noexcept
{
    for (auto& ring : rings)
        std::fill (ring.begin(), ring.end(), 0.0f);
    std::fill (writePositions.begin(), writePositions.end(), (size_t) 0);
    std::fill (allpassMemories.begin(), allpassMemories.end(), 0.0f);
}

void QoDryDelay::setDelay (float delayInSamples) noexcept
{
    const auto delay = juce::jlimit (0.0f, (float) maximumDelay, delayInSamples);
    delayWhole = (int) std::floor (delay);
    delayFraction = delay - (float) delayWhole;

    // The all-pass is best behaved with a fraction from 0.618 to 1.618.
    if (delayFraction < 0.618f && delayWhole >= 1)
    {
        delayFraction += 1.0f;
        delayWhole -= 1;
    }
    alpha = (1.0f - delayFraction) / (1.0f + delayFraction);
}

void QoDryDelay::process (size_t channel, const float* input, float* output, size_t n) noexcept
{
    if (channel >= rings.size() || n == 0)
        return;

    // A fraction of 0 (no delay) or 1 (a whole delay, the all-pass coefficient 0) reads one
    // stored sample as it is.
    if (delayFraction == 0.0f || delayFraction == 1.0f)
    {
        copyThrough (channel, input, output, n);
        return;
    }

    auto* ring = rings[channel].data();
    auto write = writePositions[channel];
    auto memory = allpassMemories[channel];
    for (size_t i = 0; i < n; ++i)
    {
        ring[write] = input[i];
        const auto newer = ring[(write - (size_t) delayWhole) & mask];
        const auto older = ring[(write - (size_t) delayWhole - 1) & mask];
        memory = older + alpha * (newer - memory);
        output[i] = memory;
        write = (write + 1) & mask;
    }
    writePositions[channel] = write;
    allpassMemories[channel] = memory;
}

void QoDryDelay::copyThrough (size_t channel, const float* input, float* output, size_t n) noexcept
{
    auto* ring = rings[channel].data();
    const auto size = mask + 1;
    const auto delay = (size_t) (delayFraction == 1.0f ? delayWhole + 1 : delayWhole);
    // Each piece is written before it is read, and must not overwrite what it still reads.
    const auto maxPiece = size - delay;

    auto write = writePositions[channel];
    for (size_t done = 0; done < n;)
    {
        const auto piece = std::min (n - done, maxPiece);
        for (size_t copied = 0; copied < piece;)
        {
            const auto position = (write + copied) & mask;
            const auto run = std::min (piece - copied, size - position);
            std::memcpy (ring + position, input + done + copied, run * sizeof (float));
            copied += run;
        }
        for (size_t copied = 0; copied < piece;)
        {
            const auto position = (write + copied - delay) & mask;
            const auto run = std::min (piece - copied, size - position);
            std::memcpy (output + done + copied, ring + position, run * sizeof (float));
            copied += run;
        }
        write = (write + piece) & mask;
        done += piece;
    }
    writePositions[channel] = write;
    allpassMemories[channel] = output[n - 1];
}
