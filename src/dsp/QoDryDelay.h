#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** The dry path's delay of a dry/wet mixer: delays each channel's block by a latency of up to
    a maximum, with the results of juce::dsp::DelayLine with Thiran (first-order all-pass)
    interpolation pushed and popped once per sample. A whole-sample delay, the usual case (the
    latencies it follows are counted in samples), reads the ring as block copies; only a
    fractional delay runs the all-pass sample by sample. Switching between the two is seamless:
    both read one ring, and the all-pass memory follows the copies.

    prepare allocates [message thread]; every other call is [audio thread]. */
class QoDryDelay
{
public:
    /** [message thread] */
    explicit QoDryDelay (int maximumDelayInSamples);

    /** Sizes a ring per channel and clears it. Allocates. [message thread] */
    void prepare (size_t numChannels);

    /** Clears the rings and the all-pass memories. */
    void reset() noexcept;

    /** The delay in samples, held to [0, maximum]. */
    void setDelay (float delayInSamples) noexcept;

    /** Channels the rings serve (0 before prepare). */
    size_t getNumChannels() const noexcept { return rings.size(); }

    /** Writes each channel of input through its ring into the same channel of output, for
        the channels and samples both blocks have (not overlapping); channels beyond the rings
        are left alone. */
    void process (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> output) noexcept;

private:
    /** One channel's all-pass run, its ring position and memory in registers until stored. */
    struct AllpassRun
    {
        float* ring;
        const float* input;
        float* output;
        size_t channel, write;
        float memory;
        size_t mask, delayWhole;
        float alpha;

        void step (size_t i) noexcept
        {
            ring[write] = input[i];
            const auto newer = ring[(write - delayWhole) & mask];
            const auto older = ring[(write - delayWhole - 1) & mask];
            memory = older + alpha * (newer - memory);
            output[i] = memory;
            write = (write + 1) & mask;
        }

        void store (QoDryDelay& delay) const noexcept
        {
            delay.writePositions[channel] = write;
            delay.allpassMemories[channel] = memory;
        }
    };

    AllpassRun allpassRun (size_t channel, const float* input, float* output) noexcept;
    void copyThrough (size_t channel, const float* input, float* output, size_t n) noexcept;

    const int maximumDelay;
    std::vector<std::vector<float>> rings;
    std::vector<size_t> writePositions;
    std::vector<float> allpassMemories;
    size_t mask = 0;
    int delayWhole = 0;    // the all-pass reads between delayWhole and delayWhole + 1
    float delayFraction = 0.0f;
    float alpha = 0.0f;
};
