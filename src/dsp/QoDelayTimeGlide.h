#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The slow glide of the delays' left and right delay times: a first-order low-pass at 0.18 Hz
    (a time constant of about 0.88 s) run over per-sample times, one state per channel. A new
    time is reached smoothly, without the pitch jumps an instant change would make.

    Each sample steps the state as juce::dsp::FirstOrderTPTFilter's low-pass does. The states
    run in double precision: in single precision a step of a 0.18 Hz filter falls below the
    rounding of a time of a second or more, and the glide would stall milliseconds short of its
    target. */
class QoDelayTimeGlide
{
public:
    static constexpr int numChannels = 2;
    static constexpr double cutoffHz = 0.18;

    /** Sets the rate and zeroes both states. [message thread] */
    void prepare (double sampleRate);

    /** Zeroes both states. [audio thread] */
    void reset() noexcept;

    /** Puts a channel's glide at rest at the given time. [audio thread] */
    void snap (int channel, float time) noexcept;

    /** Glides a channel's times in place. [audio thread] */
    void process (int channel, float* times, int numSamples) noexcept;

    /** Glides the left and right times in place, as process() on each channel would.
        [audio thread] */
    void process (float* left, float* right, int numSamples) noexcept;

private:
    /** One step of a state towards x; returns the glided time. */
    double step (double& state, double x) const noexcept
    {
        const auto v = g * (x - state);
        const auto y = v + state;
        state = y + v;
        return y;
    }

    /** Whether a state stays where it is over all these times: they are one value, and a step
        towards it leaves the state unchanged (the step falls below its rounding). Then every
        sample of the block glides to the state itself. */
    bool restsOver (double state, const float* times, int numSamples) const noexcept;

    double g = 0.0; // the TPT gain G / (1 + G)
    std::array<double, numChannels> states {};
};
