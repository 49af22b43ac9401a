#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

/** tanh in single precision, inline and without branches, for recursions that saturate every
    sample (the state-variable filter's band-pass state). The library's tanhf is an out-of-line
    call whose latency sits on such a recursion's critical path; this form is about half as
    slow there and stays within one unit in the last place of the exactly rounded result
    (the library's own tanhf is within two). Safe on any thread. */
namespace qo::qodsp
{
/** e^x for 0 ≤ x ≤ 40: x = k·ln 2 + r with |r| ≤ ln 2 / 2, e^r by a degree-6 polynomial (the
    classic single-precision minimax coefficients) evaluated in Estrin's order for a short
    dependency chain, scaled by 2^k through the exponent bits. */
inline float expOfSmallPositive (float x) noexcept
{
    const auto k = (int) (x * 1.44269504088896341f + 0.5f);
    const auto n = (float) k;
    // ln 2 in two parts, so that n · ln 2 is subtracted without losing r's low bits.
    const auto r = x - n * 0.693359375f + n * 2.12194440e-4f;
    const auto r2 = r * r;
    const auto high = (1.9875691500e-4f * r + 1.3981999507e-3f) * r2 + (8.3334519073e-3f * r + 4.1665795894e-2f);
    const auto low = 1.6666665459e-1f * r + 5.0000001201e-1f;
    const auto expR = (high * r2 + low) * r2 + r + 1.0f;

    const auto bits = (std::uint32_t) (k + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return expR * scale;
}

/** tanh (x): an odd polynomial below |x| = 0.625, 1 − 2 / (e^2|x| + 1) above, which rounds to
    ±1 from |x| ≈ 9.01 as tanh does; the sign (of zeros too) is x's. NaN stays NaN. */
inline float tanhFloat (float x) noexcept
{
    const auto magnitude = std::abs (x);
    const auto x2 = x * x;
    const auto nearZero = magnitude + magnitude * x2 * ((((-5.70498872745e-3f * x2 + 2.06390887954e-2f) * x2
                                                          - 5.37397155531e-2f) * x2 + 1.33314422036e-1f) * x2 - 3.33332819422e-1f);
    // e^40 leaves 2 / (e + 1) far below half an ulp of 1.
    const auto e = expOfSmallPositive (std::min (2.0f * magnitude, 40.0f));
    const auto farFromZero = 1.0f - 2.0f / (e + 1.0f);
    return std::copysign (magnitude >= 0.625f ? farFromZero : nearZero, x);
}
} // namespace qo::qodsp

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

namespace qo::qodsp
{
#if defined(__SSE2__) || defined(_M_X64)
/** tanhFloat of each of four SSE lanes, bit for bit: every step the same IEEE operation as the
    scalar form's, in the same order, and both of its formulas computed and chosen by a mask. */
inline __m128 tanhLanes (__m128 v) noexcept
{
    const auto signBit = _mm_set1_ps (-0.0f);
    const auto magnitude = _mm_andnot_ps (signBit, v);
    const auto x2 = _mm_mul_ps (v, v);
    auto poly = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (-5.70498872745e-3f), x2), _mm_set1_ps (2.06390887954e-2f));
    poly = _mm_sub_ps (_mm_mul_ps (poly, x2), _mm_set1_ps (5.37397155531e-2f));
    poly = _mm_add_ps (_mm_mul_ps (poly, x2), _mm_set1_ps (1.33314422036e-1f));
    poly = _mm_sub_ps (_mm_mul_ps (poly, x2), _mm_set1_ps (3.33332819422e-1f));
    const auto nearZero = _mm_add_ps (magnitude, _mm_mul_ps (_mm_mul_ps (magnitude, x2), poly));

    // expOfSmallPositive (std::min (2 |x|, 40)); std::min keeps a NaN first argument.
    const auto twice = _mm_add_ps (magnitude, magnitude);
    const auto limit = _mm_set1_ps (40.0f);
    const auto e2 = _mm_or_ps (_mm_and_ps (_mm_cmplt_ps (limit, twice), limit), _mm_andnot_ps (_mm_cmplt_ps (limit, twice), twice));
    const auto k = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (e2, _mm_set1_ps (1.44269504088896341f)), _mm_set1_ps (0.5f)));
    const auto kf = _mm_cvtepi32_ps (k);
    const auto r = _mm_add_ps (_mm_sub_ps (e2, _mm_mul_ps (kf, _mm_set1_ps (0.693359375f))), _mm_mul_ps (kf, _mm_set1_ps (2.12194440e-4f)));
    const auto r2 = _mm_mul_ps (r, r);
    const auto high = _mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (1.9875691500e-4f), r), _mm_set1_ps (1.3981999507e-3f)), r2),
                                  _mm_add_ps (_mm_mul_ps (_mm_set1_ps (8.3334519073e-3f), r), _mm_set1_ps (4.1665795894e-2f)));
    const auto low = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (1.6666665459e-1f), r), _mm_set1_ps (5.0000001201e-1f));
    const auto expR = _mm_add_ps (_mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (high, r2), low), r2), r), _mm_set1_ps (1.0f));
    const auto scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (k, _mm_set1_epi32 (127)), 23));
    const auto e = _mm_mul_ps (expR, scale);
    const auto farFromZero = _mm_sub_ps (_mm_set1_ps (1.0f), _mm_div_ps (_mm_set1_ps (2.0f), _mm_add_ps (e, _mm_set1_ps (1.0f))));

    const auto far = _mm_cmpge_ps (magnitude, _mm_set1_ps (0.625f));
    const auto chosen = _mm_or_ps (_mm_and_ps (far, farFromZero), _mm_andnot_ps (far, nearZero));
    return _mm_or_ps (_mm_andnot_ps (signBit, chosen), _mm_and_ps (signBit, v));
}
#endif

/** tanhFloat (a) and tanhFloat (b) at once, bit for bit: in two SSE lanes where those exist,
    with no branch between the formulas (the scalar form's compiles to one, which noise makes
    unpredictable). For two channels' saturations within one sample of a recursion. Safe on
    any thread. */
inline std::array<float, 2> tanhFloatPair (float a, float b) noexcept
{
#if defined(__SSE2__) || defined(_M_X64)
    const auto y = tanhLanes (_mm_setr_ps (a, b, 0.0f, 0.0f));
    return { _mm_cvtss_f32 (y), _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1)) };
#else
    return { tanhFloat (a), tanhFloat (b) };
#endif
}

/** y[i] = tanhFloat (x[i]) for n samples, bit for bit: four at a time in SSE lanes where those
    exist (every step the same IEEE operation as the scalar form's, in the same order), the rest
    one by one. For a saturation whose result no recursion waits on within the block. Safe on
    any thread; x and y may be the same array. */
inline void tanhFloats (const float* x, float* y, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (y + i, tanhLanes (_mm_loadu_ps (x + i)));
#endif
    for (; i < n; ++i)
        y[i] = tanhFloat (x[i]);
}
} // namespace qo::qodsp
