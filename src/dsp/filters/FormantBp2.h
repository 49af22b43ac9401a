#pragma once

#include "QoJuce.h"

#include <array>

/** One formant band of the vowel filter: a linear trapezoidal state-variable band-pass whose
    centre frequency glides towards its target once per 32-sample chunk, whose Q ramps linearly,
    and whose output is scaled by a ramped level. Both channels share one coefficient set.
    All operations are [audio thread]. */
class FormantBp2
{
public:
    /** Samples per coefficient update. */
    static constexpr size_t chunkLength = 32;

    FormantBp2() = default;

    /** Sets the rate and the ramp lengths (level 50 ms, Q 0.9 ms), snaps both ramps, clears the
        states and then starts the Q ramp towards 0.08. The glide keeps its present frequency. */
    void prepare (double sampleRate) noexcept;

    /** Snaps both ramps to their targets and clears the states; a glide in progress continues
        from its present frequency. */
    void reset() noexcept;

    void setTargetFrequency (float hz) noexcept { targetFrequency = hz; }
    void setLevel (float linearGain) noexcept { levelRamp.setTargetValue (linearGain); }
    void setQ (float q) noexcept { qRamp.setTargetValue (q); }
    /** The one-pole step of the glide per chunk, 0..1. */
    void setGlideCoefficient (float coefficient) noexcept { glideCoefficient = coefficient; }

    /** Band-passes `input` into `output` (at most two channels, the same length) and applies the
        band's level. */
    void processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept;

    float getSampleRate() const noexcept { return sampleRate; }
    float getTargetFrequency() const noexcept { return targetFrequency; }
    float getCurrentFrequency() const noexcept { return currentFrequency; }
    float getLevelTarget() const noexcept { return levelRamp.getTargetValue(); }
    float getQTarget() const noexcept { return qRamp.getTargetValue(); }
    float getGlideCoefficient() const noexcept { return glideCoefficient; }

private:
    static constexpr size_t maxChannels = 2;
    static constexpr float levelRampSeconds = 0.05f;
    static constexpr float qRampSeconds = 0.0009f;
    static constexpr float preparedQ = 0.08f;

    void updateCoefficients() noexcept;

    float sampleRate = 44100.0f;
    float reciprocalRate = 1.0f / 44100.0f;
    float targetFrequency = 500.0f;
    float g = 0.0f, h = 0.0f, R2 = 0.0f;
    using State = std::array<float, 2>; // the two integrators of a channel
    std::array<State, maxChannels> states {};
    float currentFrequency = 0.0f;
    float glideCoefficient = 1.0e-4f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> levelRamp { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> qRamp { 1.0f };
};
