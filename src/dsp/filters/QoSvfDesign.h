#pragma once

#include "QoJuce.h"

#include <algorithm>
#include <cmath>

/** Coefficients of the trapezoidal state-variable filter cores (`QoMorphSvf`, `QoBandpass2`). */
namespace QoSvfDesign
{
/** The integrator gain g = tan(π · fc / rate), the cutoff held under the core's ceiling. */
inline float integratorGain (float cutoffHz, float cutoffCeiling, float reciprocalRate) noexcept
{
    return std::tan (juce::MathConstants<float>::pi * std::min (cutoffHz, cutoffCeiling) * reciprocalRate);
}

/** 1 / (g·R2 + 1 + g²), summed and divided in double precision. */
inline float damping (float g, float R2) noexcept
{
    const auto gd = (double) g;
    return (float) (1.0 / (gd * (double) R2 + 1.0 + gd * gd));
}
} // namespace QoSvfDesign
