#pragma once

#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The slow glide of the delays' left and right delay times: a first-order low-pass at 0.18 Hz
    (a time constant of about 0.88 s) run over per-sample times, one state per channel. A new
    time is reached smoothly, without the pitch jumps an instant change would make.

    The states run in double precision: in single precision a step of a 0.18 Hz filter falls
    below the rounding of a time of a second or more, and the glide would stall milliseconds
    short of its target. */
class QoDelayTimeGlide
{
public:
    static constexpr int numChannels = 2;
    static constexpr double cutoffHz = 0.18;

    /** Sets the rate and zeroes both states. Allocates. [message thread] */
    void prepare (double sampleRate);

    /** Zeroes both states. [audio thread] */
    void reset() noexcept;

    /** Puts a channel's glide at rest at the given time. [audio thread] */
    void snap (int channel, float time) noexcept;

    /** Glides a channel's times in place. [audio thread] */
    void process (int channel, float* times, int numSamples) noexcept;

private:
    std::array<QoTptOnePole<double>, numChannels> filters;
};
