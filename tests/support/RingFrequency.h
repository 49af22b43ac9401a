#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

/** The frequency a resonator rings at, measured from its free ring: what is left after a smooth
    sine burst at about its note has ended. A long Hann-windowed burst excites the mode nearest
    the note far more than any other, but a heavily damped string loses its ring within a few
    periods, in which the burst's last periods excite the second partial too, while slow modes
    of its DC blocker swell on. The filter (1 − z^−m)² (1 + z^−m) with m a quarter period keeps
    the ring, takes slow swells some 50 dB down and nulls the second partial; it has no poles,
    so it adds no modes of its own. What remains is one damped sinusoid r^n · cos(θn + φ), which
    obeys y[n] = 2 r^m cos(mθ) y[n − m] − r^(2m) y[n − 2m] for any lag m, whatever its decay; the
    two coefficients fitted by least squares at a quarter-period lag give θ. Free of the
    framework so that tests against a hosted plug-in can measure with it too. */
namespace ringtest
{
constexpr double twoPi = 6.283185307179586;

/** A sine of frequency f (cycles per sample) under a Hann window, `periods` periods long. */
inline std::vector<float> hannBurst (double f, int periods, float level)
{
    const auto length = (size_t) std::lround (periods / f);
    std::vector<float> burst (length);
    for (size_t n = 0; n < length; ++n)
    {
        const auto window = 0.5 - 0.5 * std::cos (twoPi * (double) n / (double) length);
        burst[n] = (float) (level * window * std::sin (twoPi * f * (double) n));
    }
    return burst;
}

/** The ring's frequency in cycles per sample, from y[start, end) where y is a free ring from
    start on: whole periods while the ring stays within 40 dB of its first period. `expected`
    (cycles per sample) sets the lag and must be within a factor of two of the answer. */
inline double ringFrequency (const float* y, int start, int end, double expected)
{
    const auto m = std::max (1, (int) std::lround (0.25 / expected));
    std::vector<double> d;
    for (auto n = start + 3 * m; n < end; ++n)
        d.push_back ((double) y[n] - y[n - m] - y[n - 2 * m] + y[n - 3 * m]);

    const auto period = 4 * m;
    const auto peakFrom = [&d, period] (size_t from)
    {
        double peak = 0.0;
        for (auto n = from; n < from + (size_t) period; ++n)
            peak = std::max (peak, std::abs (d[n]));
        return peak;
    };
    const auto floor = 0.01 * peakFrom (0);
    auto span = (size_t) period;
    while (span + (size_t) period <= d.size() && peakFrom (span) > floor)
        span += (size_t) period;

    double s11 = 0.0, s12 = 0.0, s22 = 0.0, r1 = 0.0, r2 = 0.0;
    for (auto n = (size_t) (2 * m); n < span; ++n)
    {
        const auto d0 = d[n], d1 = d[n - (size_t) m], d2 = d[n - 2 * (size_t) m];
        s11 += d1 * d1; s12 += d1 * d2; s22 += d2 * d2;
        r1 += d0 * d1;  r2 += d0 * d2;
    }
    const auto det = s11 * s22 - s12 * s12;
    const auto a1 = (r1 * s22 - r2 * s12) / det;
    const auto a2 = (s11 * r2 - s12 * r1) / det;
    const auto cosine = std::clamp (a1 / (2.0 * std::sqrt (std::max (-a2, 1.0e-300))), -1.0, 1.0);
    return std::acos (cosine) / (twoPi * m);
}

inline double cents (double measured, double expected) { return 1200.0 * std::log2 (measured / expected); }
} // namespace ringtest
