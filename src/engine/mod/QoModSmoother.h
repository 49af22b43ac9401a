#pragma once

#include <juce_dsp/juce_dsp.h>

/** The one-pole low-pass that smooths a modulator's output: y = a·x + b·y[n−1], its time
    constant read from the modulator smoothing-time curve (0.005..0.38 s). A smooth amount of
    1e-5 or less leaves the output as it is. Runs on the audio thread after prepare() and never
    allocates. */
class QoModSmoother
{
public:
    /** [message thread, from the owner's prepare] */
    void prepare (double sampleRateToUse) noexcept { sampleRate = sampleRateToUse; }

    /** Clears the memory. [audio thread] */
    void reset() noexcept { memory = 0.0f; }

    /** Sets the coefficients for a smooth amount, already clamped by the owner. [audio thread] */
    void setAmount (float amount, const juce::dsp::LookupTableTransform<float>& timeCurve) noexcept;

    /** Smooths n samples in place; the memory carries over to the next call. [audio thread] */
    void process (float* samples, int n) noexcept;

private:
    double sampleRate = 44100.0;
    float b = 0.97190696f;
    float a = 0.02809304f;
    float memory = 0.0f;
};
