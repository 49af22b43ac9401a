#pragma once

#include "dsp/QoFloat4.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace qo::qodsp
{
/** sin (2π x) for any x: reduced to a quarter turn, then the odd Taylor polynomial to x^11,
    whose error on ±π/2 stays below 1e-7. */
inline float sinTurns (float x) noexcept
{
    auto r = x - std::floor (x + 0.5f); // −0.5..0.5
    if (r > 0.25f)
        r = 0.5f - r;
    else if (r < -0.25f)
        r = -0.5f - r;

    const auto t = r * juce::MathConstants<float>::twoPi;
    const auto t2 = t * t;
    return t * (1.0f + t2 * (-1.6666667e-1f + t2 * (8.3333333e-3f + t2 * (-1.9841270e-4f + t2 * (2.7557319e-6f + t2 * -2.5052108e-8f)))));
}

#if QO_FLOAT4_SSE
/** Whether sinTurnsInRange serves all four lanes: each below 2^22 in magnitude (where the floor
    built from truncation holds) and a number. */
inline bool inSinTurnsRange (__m128 v) noexcept
{
    const auto magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), v);
    return _mm_movemask_ps (_mm_cmpnlt_ps (magnitude, _mm_set1_ps (4194304.0f))) == 0;
}

/** sinTurns of four lanes in SSE, bit for bit, for lanes inSinTurnsRange: every step the same
    IEEE operation as the scalar form's, in the same order, the floor built from truncation. It
    calls nothing, so a loop of it keeps its constants in registers. */
inline __m128 sinTurnsInRange (__m128 v) noexcept
{
    const auto one = _mm_set1_ps (1.0f);
    const auto h = _mm_add_ps (v, _mm_set1_ps (0.5f));
    const auto truncated = _mm_cvtepi32_ps (_mm_cvttps_epi32 (h));
    const auto floored = _mm_sub_ps (truncated, _mm_and_ps (_mm_cmpgt_ps (truncated, h), one));
    auto r = _mm_sub_ps (v, floored);
    const auto above = _mm_cmpgt_ps (r, _mm_set1_ps (0.25f));
    const auto below = _mm_cmplt_ps (r, _mm_set1_ps (-0.25f));
    const auto folded = _mm_or_ps (_mm_and_ps (above, _mm_sub_ps (_mm_set1_ps (0.5f), r)),
                                   _mm_and_ps (below, _mm_sub_ps (_mm_set1_ps (-0.5f), r)));
    r = _mm_or_ps (folded, _mm_andnot_ps (_mm_or_ps (above, below), r));

    const auto t = _mm_mul_ps (r, _mm_set1_ps (juce::MathConstants<float>::twoPi));
    const auto t2 = _mm_mul_ps (t, t);
    auto p = _mm_add_ps (_mm_set1_ps (2.7557319e-6f), _mm_mul_ps (t2, _mm_set1_ps (-2.5052108e-8f)));
    p = _mm_add_ps (_mm_set1_ps (-1.9841270e-4f), _mm_mul_ps (t2, p));
    p = _mm_add_ps (_mm_set1_ps (8.3333333e-3f), _mm_mul_ps (t2, p));
    p = _mm_add_ps (_mm_set1_ps (-1.6666667e-1f), _mm_mul_ps (t2, p));
    p = _mm_add_ps (one, _mm_mul_ps (t2, p));
    return _mm_mul_ps (t, p);
}
#endif

/** sinTurns of four lanes, bit for bit: sinTurnsInRange where SSE exists and the lanes are in
    its range, lane by lane elsewhere. The LFOs' sine shape runs every sample through it. */
inline QoFloat4 sinTurns (const QoFloat4& x) noexcept
{
#if QO_FLOAT4_SSE
    if (inSinTurnsRange (x.get()))
        return QoFloat4::from (sinTurnsInRange (x.get()));
#endif
    QoFloat4 y;
    for (int i = 0; i < QoFloat4::numLanes; ++i)
        y.lane[i] = sinTurns (x.lane[i]);
    return y;
}
} // namespace qo::qodsp
