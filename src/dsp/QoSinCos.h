#pragma once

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

/** sines[i] = sin (2π · phases[i]), cosines[i] = cos (2π · phases[i]), four samples per step
    through cephesSinCos, the last 0..3 through the library. `sines` may be `phases`.
    [any thread] */
inline void sinCosOfPhases (const float* phases, float* sines, float* cosines, int n) noexcept
{
    constexpr float twoPi = 6.2831855f;
    const auto whole = n - n % 4;
    for (int i = 0; i < whole; i += 4)
    {
        float s[4], c[4];
        for (int lane = 0; lane < 4; ++lane)
            cephesSinCos (twoPi * phases[i + lane], s[lane], c[lane]);
        for (int lane = 0; lane < 4; ++lane)
        {
            sines[i + lane] = s[lane];
            cosines[i + lane] = c[lane];
        }
    }
    for (int i = whole; i < n; ++i)
    {
        const auto angle = twoPi * phases[i];
        cosines[i] = std::cos (angle);
        sines[i] = std::sin (angle);
    }
}
} // namespace qo::qodsp
