#pragma once

#include "QoJuce.h"

/** Bilinear band-pass biquad normalised to unity gain at its centre: the transform of
    H(s) = (s/Q) / (s² + s/Q + 1). Its centre frequency glides towards the target one step per
    coefficient update and its Q ramps linearly.

    The owner writes `targetFrequency` and `setQ`, calls `updateCoefs` once before each chunk of
    at most 32 samples and runs `processSample` per sample and channel (0 or 1).
    All operations are [audio thread]. */
class NormBp
{
public:
    /** Transposed-direct-form-II coefficients, a0 normalised to 1. */
    struct Coefficients
    {
        float b0, b1, b2, a1, a2;
    };

    NormBp() noexcept;

    /** Sets the rate, the Q ramp length (10 ms of updates), snaps the Q ramp and restarts the
        centre-frequency glide from 0 Hz; clears both channels' states. */
    void prepare (double sampleRate) noexcept;

    /** Snaps the Q ramp to its target and restarts the glide from 0 Hz; the filter states are
        kept, so a sound in the loop rings on. */
    void reset() noexcept;

    /** Sets the target of the Q ramp. */
    void setQ (float q) noexcept { qRamp.setTargetValue (q); }

    /** Advances the frequency glide and the Q ramp by one step and recomputes the coefficients. */
    void updateCoefs() noexcept;

    /** One transposed-direct-form-II step on channel 0 or 1; other channels pass unchanged.
        Inline: the delay lines call it per sample and channel. */
    float processSample (float x, int channel) noexcept
    {
        if (channel < 0 || channel > 1)
            return x;

        auto& s = state[channel];
        const auto y = coefs.b0 * x + s[0];
        s[0] = coefs.b1 * x - coefs.a1 * y + s[1];
        s[1] = coefs.b2 * x - coefs.a2 * y;
        return y;
    }

    float getSampleRate() const noexcept { return sampleRate; }
    float getCurrentFrequency() const noexcept { return currentFrequency; }
    float getQ() const noexcept { return qRamp.getCurrentValue(); }
    const Coefficients& getCoefficients() const noexcept { return coefs; }

    /** Centre frequency asked for, Hz. */
    float targetFrequency = 500.0f;

private:
    static constexpr float minCentreHz = 20.0f;
    static constexpr float qRampSeconds = 0.01f;
    static constexpr float preparedSmoothing = 0.01f;

    void computeCoefs() noexcept;

    float sampleRate = 44100.0f;
    float reciprocalRate = 1.0f / 44100.0f;
    float currentFrequency = 0.0f;
    float smoothingCoefficient = 1.0e-4f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> qRamp { 0.707f };
    float state[2][2] {};
    Coefficients coefs {};
};
