#pragma once

#include "dsp/QoFloat4.h"

#include <cmath>

namespace qo::qodsp
{
/** sin and cos of one angle in single precision, the Cephes way: reduction by π/4 in three
    steps (0.78515625, 2.4187564849853515625e-4, 3.77489497744594108e-8), then the sine or the
    cosine polynomial by octant. Within a few ulp of the library functions for the angles the
    carriers use (0..2π). */
inline void cephesSinCos (float angle, float& sine, float& cosine) noexcept
{
    float sinSign = angle < 0.0f ? -1.0f : 1.0f;
    const auto x = std::abs (angle);

    auto octant = (int) (x * 1.27323954473516f); // 4 / π
    octant = (octant + 1) & ~1;
    const auto y = (float) octant;
    if ((octant & 4) != 0)
        sinSign = -sinSign;
    const auto cosSign = ((octant - 2) & 4) != 0 ? 1.0f : -1.0f;

    const auto r = ((x - y * 0.78515625f) - y * 2.4187564849853515625e-4f) - y * 3.77489497744594108e-8f;
    const auto z = r * r;
    const auto cosPoly = ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z
                         - 0.5f * z + 1.0f;
    const auto sinPoly = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;

    const auto swap = (octant & 2) != 0;
    sine = sinSign * (swap ? cosPoly : sinPoly);
    cosine = cosSign * (swap ? sinPoly : cosPoly);
}

/** cephesSinCos of four lanes, bit for bit: in SSE where that exists (every step the same IEEE
    or integer operation as the scalar form's, in the same order), lane by lane where it does
    not or where a lane's magnitude reaches 2^22 or is no number. */
inline void cephesSinCos (const QoFloat4& angle, QoFloat4& sine, QoFloat4& cosine) noexcept
{
#if QO_FLOAT4_SSE
    const auto a = angle.get();
    const auto x = _mm_andnot_ps (_mm_set1_ps (-0.0f), a);
    if (_mm_movemask_ps (_mm_cmpnlt_ps (x, _mm_set1_ps (4194304.0f))) == 0)
    {
        const auto one = _mm_set1_ps (1.0f), minusOne = _mm_set1_ps (-1.0f);
        const auto select = [] (__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps (_mm_and_ps (mask, yes), _mm_andnot_ps (mask, no)); };
        const auto isSet = [] (__m128i v, int bit) { return _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (v, _mm_set1_epi32 (bit)), _mm_set1_epi32 (bit))); };

        auto octant = _mm_cvttps_epi32 (_mm_mul_ps (x, _mm_set1_ps (1.27323954473516f)));
        octant = _mm_and_si128 (_mm_add_epi32 (octant, _mm_set1_epi32 (1)), _mm_set1_epi32 (~1));
        const auto y = _mm_cvtepi32_ps (octant);
        auto sinSign = select (_mm_cmplt_ps (a, _mm_setzero_ps()), minusOne, one);
        sinSign = select (isSet (octant, 4), _mm_mul_ps (sinSign, minusOne), sinSign);
        const auto cosSign = select (isSet (_mm_sub_epi32 (octant, _mm_set1_epi32 (2)), 4), one, minusOne);

        const auto r = _mm_sub_ps (_mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (0.78515625f))),
                                               _mm_mul_ps (y, _mm_set1_ps (2.4187564849853515625e-4f))),
                                   _mm_mul_ps (y, _mm_set1_ps (3.77489497744594108e-8f)));
        const auto z = _mm_mul_ps (r, r);
        auto cosPoly = _mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.443315711809948e-5f), z), _mm_set1_ps (1.388731625493765e-3f));
        cosPoly = _mm_add_ps (_mm_mul_ps (cosPoly, z), _mm_set1_ps (4.166664568298827e-2f));
        cosPoly = _mm_mul_ps (_mm_mul_ps (cosPoly, z), z);
        cosPoly = _mm_add_ps (_mm_sub_ps (cosPoly, _mm_mul_ps (_mm_set1_ps (0.5f), z)), one);
        auto sinPoly = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (-1.9515295891e-4f), z), _mm_set1_ps (8.3321608736e-3f));
        sinPoly = _mm_sub_ps (_mm_mul_ps (sinPoly, z), _mm_set1_ps (1.6666654611e-1f));
        sinPoly = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (sinPoly, z), r), r);

        const auto swap = isSet (octant, 2);
        sine = QoFloat4::from (_mm_mul_ps (sinSign, select (swap, cosPoly, sinPoly)));
        cosine = QoFloat4::from (_mm_mul_ps (cosSign, select (swap, sinPoly, cosPoly)));
        return;
    }
#endif
    for (int lane = 0; lane < QoFloat4::numLanes; ++lane)
        cephesSinCos (angle.lane[lane], sine.lane[lane], cosine.lane[lane]);
}

/** sines[i] = sin (2π · phases[i]), cosines[i] = cos (2π · phases[i]), four samples per step
    through cephesSinCos, the last 0..3 through the library. `sines` may be `phases`.
    [any thread] */
inline void sinCosOfPhases (const float* phases, float* sines, float* cosines, int n) noexcept
{
    constexpr float twoPi = 6.2831855f;
    const auto whole = n - n % 4;
    for (int i = 0; i < whole; i += 4)
    {
        QoFloat4 s, c;
        cephesSinCos (QoFloat4::broadcast (twoPi) * QoFloat4::load (phases + i), s, c);
        s.store (sines + i);
        c.store (cosines + i);
    }
    for (int i = whole; i < n; ++i)
    {
        const auto angle = twoPi * phases[i];
        cosines[i] = std::cos (angle);
        sines[i] = std::sin (angle);
    }
}
} // namespace qo::qodsp
