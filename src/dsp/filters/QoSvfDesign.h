#pragma once

#include "QoJuce.h"
#include "dsp/filters/QoFilterLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

/** What the trapezoidal state-variable filter cores (`QoMorphSvf`, `QoBandpass2`) share: their
    design rate, per-channel coefficients and integrator states, and the coefficient formulas. */
namespace QoSvfDesign
{
/** 1 / (g·R2 + 1 + g²), summed and divided in double precision. */
inline float damping (float g, float R2) noexcept
{
    const auto gd = (double) g;
    return (float) (1.0 / (gd * (double) R2 + 1.0 + gd * gd));
}

/** The design rate, coefficients and states of a core of one or two channels. [audio thread] */
struct Core
{
    static constexpr size_t maxChannels = 2;

    /** Stores the rate and clears both channels' states. */
    void prepare (double rate) noexcept
    {
        sampleRate = (float) rate;
        const auto designRate = std::max (sampleRate, QoFilterLimits::minDesignRate);
        reciprocalRate = 1.0f / designRate;
        cutoffCeiling = QoFilterLimits::cutoffCeiling (designRate);
        s1.fill (0.0f);
        s2.fill (0.0f);
    }

    /** The integrator gain g = tan(π · fc / rate), the cutoff held under the ceiling. */
    float integratorGain (float cutoffHz) const noexcept
    {
        return std::tan (juce::MathConstants<float>::pi * std::min (cutoffHz, cutoffCeiling) * reciprocalRate);
    }

    std::array<float, maxChannels> g { 0.07135868f, 0.07135868f };
    std::array<float, maxChannels> h { 0.9041522f, 0.9041522f };
    std::array<float, maxChannels> R2 { 1.4142135f, 1.4142135f };
    std::array<float, maxChannels> s1 {};
    std::array<float, maxChannels> s2 {};
    float sampleRate = 44100.0f;
    float reciprocalRate = 1.0f / 44100.0f;
    float cutoffCeiling = 21609.0f; // min(0.49 · 44100, 22000)
};
} // namespace QoSvfDesign
