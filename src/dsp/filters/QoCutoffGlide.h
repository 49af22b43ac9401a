#pragma once

#include <algorithm>

/** The cutoff glide the filter engines and the ladder unit share: once per sub-block a cutoff
    moves by a fixed share of its remaining distance to the target. */
namespace QoCutoffGlide
{
/** The share closed per sub-block for a smooth setting s (held in (0, 1) by the caller) at the
    rate the sub-blocks run at: ln 2 / max (0.1, rate · (0.000002 + 0.000078 · (s^12 − 1) / (s − 1))),
    so half the distance is closed in a time from 80 µs (s = 0) to about 0.94 ms (s near 1) of
    samples at that rate, counted in sub-blocks. [any thread] */
inline float coefficient (float smooth, float rate) noexcept
{
    // (s^12 − 1) / (s − 1) as the sum 1 + s + … + s^11, which stays exact near s = 1.
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i)
        sum = sum * smooth + 1.0f;
    return 0.693147f / std::max (0.1f, rate * (0.000002f + 0.000078f * sum));
}
} // namespace QoCutoffGlide
