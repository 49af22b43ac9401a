#pragma once

#include "dsp/QoLfoShape.h"
#include "dsp/QoStereoPhasor.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The swept delay times of the LFO delay cores (chorus, flanger, vibrato): a stereo LFO phase
    through a shape table, scaled by a depth ramp that both channels share, swings a per-channel
    base-delay ramp; the result is floored at 1 ms and counted in samples. */
class QoLfoDelaySweep
{
public:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    using Table = qoLfo::ShapeTable;

    /** Stores the rate, sizes the LFO buffer to two channels × the maximum block and sets up
        the phasor with the ramp time its owner left in it. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Restarts the phasor; the base-delay ramps take baseRampSeconds and the depth ramp
        depthRampSeconds, all at their targets. [audio thread] */
    void reset (double baseRampSeconds, double depthRampSeconds) noexcept;

    /** The LFO's increment target for a rate in Hz (its sign ignored). [audio thread] */
    void setRate (float hz) noexcept;

    /** Phase of the right channel's LFO ahead of the left's, in cycles, reached over 10 ms.
        [audio thread] */
    void setStereoOffset (float cycles) noexcept;

    /** Delay times in samples, max (widthMs · depth · shape (phase) + base, 1) ms, for
        numSamples samples (at most the prepared maximum) of numChannels (1 or 2) channels. The
        depth ramp steps once per sample, each channel's base-delay ramp once per sample of its
        channel. [audio thread] */
    juce::dsp::AudioBlock<float> delayTimes (const Table& shape, float widthMs, size_t numChannels, size_t numSamples) noexcept;

    QoStereoPhasor phasor;
    Ramp depth;
    std::array<Ramp, 2> baseDelayMs;
    double sampleRate = 44100.0;
    float samplesPerMs = 44.1f;

private:
    juce::AudioBuffer<float> lfo;
};
