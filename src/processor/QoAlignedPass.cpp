/*
 * Delays audio through one ring per channel. Blocks are cut into pieces of at most 256 samples:
 * process writes a piece and reads it back delayed, while push only writes, which keeps the
 * history filled. The channels share one write position and one fade counter, and reading works
 * back from that position, so each read must follow the write of its own piece.
 */
#include "processor/QoAlignedPass.h"

#include <algorithm>
#include <cstring>

void QoAlignedPass::prepare (double sampleRate, int numChannels, int maximumDelayToUse)
{
    maximumDelay = std::max (0, maximumDelayToUse);
    fadeLength = std::max (1, juce::roundToInt (sampleRate * fadeSeconds));
    // A power of two lets a mask do the wrapping: a maximum of 1000 needs 1256 and gets 2048. The
    // extra piece keeps the oldest delayed sample from being overwritten before it is read.
    const auto size = (size_t) juce::nextPowerOfTwo (maximumDelay + pieceSize);
    mask = size - 1;
    rings.assign ((size_t) std::max (0, numChannels), std::vector<float> (size, 0.0f));
    reset();
}

void QoAlignedPass::reset() noexcept
{
    for (auto& ring : rings)
        std::fill (ring.begin(), ring.end(), 0.0f);
    writePosition = 0;
    // Takes the last setDelay value without a fade, so a new delay must be set before the reset to
    // apply at once.
    currentDelay = previousDelay = wantedDelay;
    fadeDone = fadeLength;
}

void QoAlignedPass::setDelay (int samples) noexcept
{
    wantedDelay = juce::jlimit (0, maximumDelay, samples);
}

void QoAlignedPass::push (const float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += pieceSize)
        write (channels, numChannels, start, std::min (pieceSize, numSamples - start));
}

void QoAlignedPass::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += pieceSize)
    {
        const auto n = std::min (pieceSize, numSamples - start);
        // The input is stored before read overwrites the same buffer, so working in place loses
        // nothing.
        write (channels, numChannels, start, n);
        read (channels, numChannels, start, n);
    }
}

void QoAlignedPass::write (const float* const* channels, int numChannels, int start, int numSamples) noexcept
{
    const auto size = mask + 1;
    const auto count = std::min ((size_t) std::max (0, numChannels), rings.size());
    for (size_t ch = 0; ch < count; ++ch)
    {
        const auto* input = channels[ch] + start;
        for (size_t done = 0; done < (size_t) numSamples;)
        {
            const auto position = (writePosition + done) & mask;
            // Splits the copy at the ring's end: at position 2000 of 2048, 256 samples go in as 48
            // and then 208 from index 0.
            const auto run = std::min ((size_t) numSamples - done, size - position);
            std::memcpy (rings[ch].data() + position, input + done, run * sizeof (float));
            done += run;
        }
    }
    // Moves once, after the channel loop, so that every channel lands at the same positions.
    writePosition = (writePosition + (size_t) numSamples) & mask;
}

void QoAlignedPass::read (float* const* channels, int numChannels, int start, int numSamples) noexcept
{
    // A new delay starts its fade at a piece boundary, once the previous fade has finished.
    if (fadeDone >= fadeLength && wantedDelay != currentDelay)
    {
        previousDelay = currentDelay;
        currentDelay = wantedDelay;
        fadeDone = 0;
    }

    // The piece was written just now: its first sample sits numSamples before the write position.
    const auto first = (writePosition - (size_t) numSamples) & mask;
    const auto count = std::min ((size_t) std::max (0, numChannels), rings.size());
    // Each channel replays the fade from this same point; the shared counter moves on only after
    // the last one.
    const auto fadeStart = fadeDone;

    for (size_t ch = 0; ch < count; ++ch)
    {
        auto* output = channels[ch] + start;
        auto fadePosition = fadeStart;
        for (int i = 0; i < numSamples; ++i)
        {
            // May run past the ring or, less the delay, below zero; the mask in delayed wraps
            // both, so 10 less 100 reads index 1958 of 2048.
            const auto position = first + (size_t) i;
            const auto now = delayed (ch, position, currentDelay);
            if (fadePosition < fadeLength)
            {
                // Counting from 1 makes the last step exactly 1: at 44.1 kHz it runs from 1/441 to
                // 441/441.
                const auto share = (float) (fadePosition + 1) / (float) fadeLength;
                output[i] = delayed (ch, position, previousDelay) + share * (now - delayed (ch, position, previousDelay));
                ++fadePosition;
            }
            else
            {
                output[i] = now;
            }
        }
    }

    fadeDone = std::min (fadeLength, fadeStart + numSamples);
}
