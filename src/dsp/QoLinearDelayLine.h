#pragma once

#include "dsp/QoSampleRoad.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** A delay line that computes exactly what juce::dsp::DelayLine<float, Linear> computes (the
    same ring, read and write positions, clamping and interpolation, sample for sample), with its
    per-sample work inline and its positions wrapped by a comparison: the framework's pushSample
    and popSample are out-of-line calls that wrap with an integer division each, which the
    modulation cores paid several times per sample and channel.

    The interface is the framework line's, so it replaces it where it is declared. prepare() and
    setMaximumDelayInSamples() allocate; the rest never does. */
class QoLinearDelayLine
{
public:
    QoLinearDelayLine() : QoLinearDelayLine (0) {}

    /** [message thread] */
    explicit QoLinearDelayLine (int maximumDelayInSamples)
    {
        jassert (maximumDelayInSamples >= 0);
        setMaximumDelayInSamples (maximumDelayInSamples);
    }

    /** The delay of the reads that name none, held to 0..the maximum. [audio thread] */
    void setDelay (float newDelayInSamples) noexcept
    {
        delay = juce::jlimit (0.0f, (float) getMaximumDelayInSamples(), newDelayInSamples);
        // Truncation is the floor of a delay held at or above 0, without floor's call or branches.
        delayInt = (int) delay;
        delayFrac = delay - (float) delayInt;
    }

    float getDelay() const noexcept { return delay; }

    /** Resizes the ring (at least 4 samples) and clears it. [message thread] */
    void setMaximumDelayInSamples (int maxDelayInSamples)
    {
        jassert (maxDelayInSamples >= 0);
        totalSize = juce::jmax (4, maxDelayInSamples + 1);
        buffer.setSize (buffer.getNumChannels(), totalSize, false, false, true);
        clearedAhead = 0;
        reset();
    }

    int getMaximumDelayInSamples() const noexcept { return totalSize - 1; }

    /** Sizes a ring per channel and clears everything. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        jassert (spec.numChannels > 0);
        buffer.setSize ((int) spec.numChannels, totalSize, false, false, true);
        writePos.resize (spec.numChannels);
        readPos.resize (spec.numChannels);
        clearedAhead = 0;
        reset();
    }

    /** Clears the ring and returns to the start; what clearAhead() has cleared since the last
        reset is not cleared again. [audio thread] */
    void reset() noexcept
    {
        std::fill (writePos.begin(), writePos.end(), 0);
        std::fill (readPos.begin(), readPos.end(), 0);
        if (clearedAhead == 0)
            buffer.clear();
        else
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.clear (ch, clearedAhead, totalSize - clearedAhead);
        clearedAhead = 0;
    }

    /** Clears up to numSamples more of every channel's ring, on from where the last call
        stopped, so that a line no longer written is cleared a share at a time and the next
        reset() has only the rest to clear. Only between the line's last write and its next
        reset(). [audio thread] */
    void clearAhead (int numSamples) noexcept
    {
        const auto count = juce::jmin (numSamples, totalSize - clearedAhead);
        if (count <= 0)
            return;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.clear (ch, clearedAhead, count);
        clearedAhead += count;
    }

    /** Whether clearAhead() has cleared the whole ring since the last reset(), which then has
        nothing to clear. [audio thread] */
    bool isClearedAhead() const noexcept { return clearedAhead >= totalSize; }

    /** [audio thread] */
    void pushSample (int channel, float sample) noexcept
    {
        auto& w = writePos[(size_t) channel];
        buffer.getWritePointer (channel)[w] = sample;
        w = w == 0 ? totalSize - 1 : w - 1;
    }

    /** Reads a channel at delayInSamples (or, when negative, at the delay last set), then steps
        its read position unless told not to (for further taps of the same sample).
        [audio thread] */
    float popSample (int channel, float delayInSamples = -1.0f, bool updateReadPointer = true) noexcept
    {
        if (delayInSamples >= 0)
            setDelay (delayInSamples);

        auto& r = readPos[(size_t) channel];
        auto index1 = r + delayInt;
        auto index2 = index1 + 1;
        if (index2 >= totalSize)
        {
            // Both lie below twice the ring's size.
            index1 -= index1 >= totalSize ? totalSize : 0;
            index2 -= totalSize;
        }

        const auto* samples = buffer.getReadPointer (channel);
        const auto value1 = samples[index1];
        const auto value2 = samples[index2];
        if (updateReadPointer)
            r = r == 0 ? totalSize - 1 : r - 1;
        return value1 + delayFrac * (value2 - value1);
    }

    /** Pushes and pops every sample of every channel at the delay last set. [audio thread] */
    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        jassert (context.getInputBlock().getNumChannels() == writePos.size());
        qoSampleRoad::run (context, [this] (int channel, float x) noexcept
        {
            pushSample (channel, x);
            return popSample (channel);
        });
    }

private:
    juce::AudioBuffer<float> buffer;
    std::vector<int> writePos, readPos;
    float delay = 0.0f, delayFrac = 0.0f;
    int delayInt = 0, totalSize = 4;
    int clearedAhead = 0; // samples at the start of every channel clearAhead() has cleared
};
