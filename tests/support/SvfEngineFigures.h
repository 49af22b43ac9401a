#pragma once

#include "support/SvfAnalytic.h"

#include <algorithm>
#include <cmath>

/** Figures of the SVF filter engine's design that its tests, in-process and in a host, expect. */
namespace filtersectiontest
{
/** Small-signal gain of the drive stage at drive 0: the slope 0.3256004 × 3.156514 of its
    curve at the origin (0.1 in gives 0.1027 out). */
constexpr double driveZeroGain = 0.3256004 * 3.156514;

/** The cutoff position whose mapped cutoff is fc, for the host rate's span
    20 · (F / 20)^x, F = clamp (rate / 2, 8 kHz, 22 kHz). */
inline float cutoffPositionFor (double fc, double hostRate)
{
    const auto span = std::min (22000.0, std::max (8000.0, hostRate / 2.0));
    return (float) (std::log (fc / 20.0) / std::log (span / 20.0));
}

/** The core's resonance r at a resonance position: 3x^1.27 − 2x^1.98, at most 0.99998. */
inline double resonanceAt (double x)
{
    return std::min (0.99998, std::max (0.0, 3.0 * std::pow (x, 1.27) - 2.0 * std::pow (x, 1.98)));
}

inline double qForResonance (double r) { return 1.0 / std::sqrt (2.0 * (1.0 - r)); }

/** The engine's small-signal response at f: the core runs at twice the host rate with the
    realised cutoff twice the mapped one, after the drive stage's small-signal gain. */
inline filtertest::Complex svfEngineResponse (float morph, double mappedCutoff, double q, double f, double hostRate)
{
    const auto rate = 2.0 * hostRate, cutoff = 2.0 * mappedCutoff;
    const auto lp = filtertest::bilinearSvf (filtertest::SvfOutput::lowPass, cutoff, q, f, rate);
    const auto bp = filtertest::bilinearSvf (filtertest::SvfOutput::bandPass, cutoff, q, f, rate);
    const auto hp = filtertest::bilinearSvf (filtertest::SvfOutput::highPass, cutoff, q, f, rate);

    filtertest::Complex h;
    if (morph <= 0.5f)
        h = (1.0 - 2.0 * morph) * lp + 2.0 * morph * bp;
    else
        h = (2.0 - 2.0 * morph) * bp + (2.0 * morph - 1.0) * hp;
    return driveZeroGain * h;
}
} // namespace filtersectiontest
