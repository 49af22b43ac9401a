/*
 * Delays each channel through its own power-of-two ring, either by block copies or by a
 * first-order all-pass. setDelay() splits the delay into a whole part and a fraction, and
 * process() picks the path from that fraction. Both paths write the input into the ring before
 * reading it, and both leave the write position and the all-pass memory ready for the other.
 * prepare() creates the rings; until then process() finds no channels to serve.
 */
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
    // The power of two lets this mask wrap positions, including unsigned ones that went below
    // zero. A maximum of 100 asks for 204 samples and gets 256, so the mask is 255.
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
    // 10.3 becomes 9 + 1.3 with alpha about −0.13, and 10 becomes 9 + 1 with alpha 0. Below one
    // sample the whole part is already 0 and cannot lend, so 0.3 stays 0 + 0.3.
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

void QoDryDelay::process (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> output) noexcept
{
    const auto channels = std::min ({ input.getNumChannels(), output.getNumChannels(), rings.size() });
    const auto n = std::min (input.getNumSamples(), output.getNumSamples());
    // copyThrough() reads output[n - 1], so an empty block must not get that far.
    if (n == 0)
        return;

    // A fraction of 0 (no delay) or 1 (a whole delay, the all-pass coefficient 0) reads one
    // stored sample as it is.
    if (delayFraction == 0.0f || delayFraction == 1.0f)
    {
        for (size_t ch = 0; ch < channels; ++ch)
            copyThrough (ch, input.getChannelPointer (ch), output.getChannelPointer (ch), n);
        return;
    }

    // The all-pass is a recursion: two channels side by side overlap theirs.
    size_t ch = 0;
    for (; ch + 1 < channels; ch += 2)
    {
        auto a = allpassRun (ch, input.getChannelPointer (ch), output.getChannelPointer (ch));
        auto b = allpassRun (ch + 1, input.getChannelPointer (ch + 1), output.getChannelPointer (ch + 1));
        for (size_t i = 0; i < n; ++i)
        {
            a.step (i);
            b.step (i);
        }
        a.store (*this);
        b.store (*this);
    }
    if (ch < channels)
    {
        auto a = allpassRun (ch, input.getChannelPointer (ch), output.getChannelPointer (ch));
        for (size_t i = 0; i < n; ++i)
            a.step (i);
        a.store (*this);
    }
}

QoDryDelay::AllpassRun QoDryDelay::allpassRun (size_t channel, const float* input, float* output) noexcept
{
    // Position and memory are copies, so the run has to end with store() or the next block would
    // start from the old ones.
    return { rings[channel].data(), input, output, channel, writePositions[channel], allpassMemories[channel],
             mask, (size_t) delayWhole, alpha };
}

void QoDryDelay::copyThrough (size_t channel, const float* input, float* output, size_t n) noexcept
{
    auto* ring = rings[channel].data();
    const auto size = mask + 1;
    // A fraction of 1 is the sample setDelay() took from the whole part; it is added back here.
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
            // A copy stops at the ring's end and the next pass goes on from slot 0.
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
    // With alpha 0 the all-pass memory equals its last output, so a later fractional delay picks
    // up from this sample.
    allpassMemories[channel] = output[n - 1];
}
