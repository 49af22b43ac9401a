#pragma once

#include "dsp/QoFloat4.h"

#include <algorithm>
#include <array>

namespace qo::qodsp
{
/** The swing table: a phase warp over a cycle of numSteps steps that lengthens the first step
    of every pair to `amount` steps and shortens the second to 2 - amount, leaving the pair
    boundaries in place. An amount of 1 is straight (the identity).

    The table is rebuilt only when the amount changes, into fixed storage, so updating and
    reading it never allocate. [audio thread] for every member after construction. */
template <typename FloatType>
class QoSwinger
{
public:
    static constexpr int numPoints = 512;
    static constexpr int numSteps = 16;

    /** Low and high end of the amount range the shuffle control maps onto; both keep each
        step of a pair longer than half a step. */
    static constexpr FloatType swingLow = FloatType (0.51);
    static constexpr FloatType swingHigh = FloatType (1.49);

    QoSwinger() = default;

    /** Maps the shuffle curve's output (0..1) onto a swing amount: 0.5 gives exactly 1
        (straight), otherwise swingLow + v * (swingHigh - swingLow). */
    static FloatType amountForShuffleCurve (FloatType curveValue) noexcept;

    /** Rebuilds the table when `amount` differs from the amount it was last built for. */
    void updateSwingTable() noexcept;

    /** The warped phase of a phase in 0..1, read from the table. Inline: the step clocks warp
        every sample. */
    FloatType warp (FloatType phase) const noexcept
    {
        const auto index = phase * tableScale;
        // A phase a rounding step outside 0..1 must not read past the table. Once clamped,
        // truncation gives the same index as floor (they differ only below 0).
        const auto i = std::clamp ((int) index, 0, numPoints - 1);

        if (! interpolate)
            return table[(size_t) i];

        const auto a = table[(size_t) i];
        return a + (index - FloatType (i)) * (table[(size_t) i + 1] - a);
    }

    /** warp() of every phase of p, in place. */
    void warpInPlace (FloatType* p, int numSamples) const noexcept;

    /** Length in steps of the first step of each pair; 1 is straight. */
    FloatType amount = FloatType (1);
    bool interpolate = true;

private:
    static constexpr FloatType warpStart = FloatType (0), warpMid = FloatType (1), warpEnd = FloatType (2);
    static constexpr FloatType tableScale = FloatType (numPoints - 1);

    // 0 can never be a valid amount, so the first update always builds the table.
    FloatType lastAmount = FloatType (0);
    std::array<FloatType, numPoints + 1> table {};
    std::array<FloatType, numPoints> scratch {};
};

template <typename FloatType>
void QoSwinger<FloatType>::warpInPlace (FloatType* p, int numSamples) const noexcept
{
    for (int i = 0; i < numSamples; ++i)
        p[i] = warp (p[i]);
}

#if QO_FLOAT4_SSE
/** warp() four phases at a time: the index arithmetic in SSE lanes (the same operations; the
    conversion truncates like the scalar cast), the table reads one per lane. */
template <>
inline void QoSwinger<float>::warpInPlace (float* p, int numSamples) const noexcept
{
    const auto scale = _mm_set1_ps (tableScale);
    const auto lowest = _mm_setzero_si128(), highest = _mm_set1_epi32 (numPoints - 1);
    int n = 0;
    for (; n + QoFloat4::numLanes <= numSamples; n += QoFloat4::numLanes)
    {
        const auto index = _mm_mul_ps (_mm_loadu_ps (p + n), scale);
        auto i = _mm_cvttps_epi32 (index);
        i = _mm_and_si128 (i, _mm_cmpgt_epi32 (i, lowest));                           // max (i, 0)
        const auto over = _mm_cmpgt_epi32 (i, highest);                                // min (i, 511)
        i = _mm_or_si128 (_mm_and_si128 (over, highest), _mm_andnot_si128 (over, i));

        alignas (16) int k[QoFloat4::numLanes];
        _mm_store_si128 ((__m128i*) k, i);
        const auto a = _mm_setr_ps (table[(size_t) k[0]], table[(size_t) k[1]], table[(size_t) k[2]], table[(size_t) k[3]]);
        if (! interpolate)
        {
            _mm_storeu_ps (p + n, a);
            continue;
        }

        const auto b = _mm_setr_ps (table[(size_t) k[0] + 1], table[(size_t) k[1] + 1], table[(size_t) k[2] + 1], table[(size_t) k[3] + 1]);
        const auto fraction = _mm_sub_ps (index, _mm_cvtepi32_ps (i));
        _mm_storeu_ps (p + n, _mm_add_ps (a, _mm_mul_ps (fraction, _mm_sub_ps (b, a))));
    }

    for (; n < numSamples; ++n)
        p[n] = warp (p[n]);
}
#endif

extern template class QoSwinger<float>;
} // namespace qo::qodsp
