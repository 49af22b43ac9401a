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

    /** Writes the channel's input through its ring into output (both n samples, not overlapping). */
    void process (size_t channel, const float* input, float* output, size_t n) noexcept;

private:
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
