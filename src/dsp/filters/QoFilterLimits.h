#pragma once

#include <algorithm>
#include <cmath>

/** Frequency bounds shared by the filter cores.

    Every frequency a core turns into coefficients is held at or below 0.49 of the rate it
    designs for. The usual 22 kHz ceiling lies at or above Nyquist for hosts running at 22.05
    or 32 kHz, and there tan() and the bilinear forms turn infinite or negative: the filters
    would blow up. */
namespace QoFilterLimits
{
/** Lowest rate a core designs for, so that a rate of 0 cannot divide by zero. */
inline constexpr float minDesignRate = 1000.0f;
/** Highest design frequency as a fraction of the design rate. */
inline constexpr float maxDesignFraction = 0.49f;
/** Upper bound of the cutoff controls, whatever the rate. */
inline constexpr float maxCutoffHz = 22000.0f;
/** Lower bound of a channel cutoff moved by a stereo spread. */
inline constexpr float minSpreadCutoffHz = 20.0f;

/** The highest frequency safe to design for at this rate. */
inline float nyquistGuard (float designRate) noexcept { return maxDesignFraction * designRate; }

/** min(22 kHz, 0.49 · rate): the ceiling of the cutoff cores. */
inline float cutoffCeiling (float designRate) noexcept { return std::min (maxCutoffHz, nyquistGuard (designRate)); }

/** The cutoff of a channel offset by a signed number of octaves, bounded to [20 Hz, ceiling]. */
inline float spreadCutoff (float cutoffHz, float spreadOctaves, float ceilingHz) noexcept
{
    auto hz = cutoffHz;

    if (spreadOctaves > 0.0f)
        hz = cutoffHz * std::pow (2.0f, spreadOctaves);
    else if (spreadOctaves < 0.0f)
        hz = cutoffHz * std::pow (0.5f, -spreadOctaves);

    if (hz < minSpreadCutoffHz)
        hz = minSpreadCutoffHz;
    if (hz > ceilingHz)
        hz = ceilingHz;

    return hz;
}
} // namespace QoFilterLimits
