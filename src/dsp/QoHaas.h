#pragma once

#include "dsp/QoLinearDelayLine.h"
#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Delays each of up to two channels by its own amount (at most 50 ms), gliding to a new amount
    through a 0.13 Hz low-pass so that the change is heard smoothly over a few seconds. Once a
    channel's glide has settled within 0.1 sample it runs block-wise at a constant delay. */
class QoHaas : public juce::dsp::ProcessorBase
{
public:
    QoHaas();

    /** Sizes both lines for 50 ms (clearing them) and the glide for the spec's channels.
        Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Delays channels 0 and 1 of the block in place; further channels are left alone.
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Restarts the glides from 0 samples; the lines keep their contents. [audio thread] */
    void reset() override;

    /** Target delay of a channel (0 or 1) in samples; negative counts as 0, beyond the line's
        50 ms as 50 ms. [audio thread] */
    void setDelaySamples (int channel, float samples) noexcept { delaySamples[(size_t) channel] = samples; }

    double getSampleRate() const noexcept { return spec.sampleRate; }

private:
    static constexpr int maxChannels = 2;
    using Line = QoLinearDelayLine;

    void processChannel (int channel, float* samples, int numSamples) noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    // Double precision: with floats the 0.13 Hz glide's step falls below the rounding of the
    // delay itself and stalls several samples short of a 40 ms target.
    QoTptOnePole<double> delaySmoother;
    std::array<float, maxChannels> delaySamples {};
    std::array<Line, maxChannels> lines;
};
