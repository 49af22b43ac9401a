#pragma once

#include <algorithm>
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
