#pragma once

#include <cmath>
#include <complex>

/** Analytic responses of the second-order state-variable design, free of the framework so that
    tests against a hosted plug-in can use them too. */
namespace filtertest
{
using Complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

/** The three outputs of a second-order state-variable prototype. */
enum class SvfOutput
{
    lowPass,
    bandPass,
    highPass
};

/** The analogue prototype at normalised frequency w (1 = cutoff): 1, s or s² over s² + s/Q + 1. */
inline Complex analogueSvf (SvfOutput output, double w, double q)
{
    const Complex s (0.0, w);
    const auto denominator = s * s + s / q + 1.0;
    switch (output)
    {
        case SvfOutput::lowPass: return 1.0 / denominator;
        case SvfOutput::bandPass: return s / denominator;
        case SvfOutput::highPass: return s * s / denominator;
    }
    return {};
}

/** The prototype through the bilinear transform prewarped at the cutoff: the exact response of
    a trapezoidal SVF or a bilinear biquad of that design at frequency f. */
inline Complex bilinearSvf (SvfOutput output, double cutoff, double q, double f, double sampleRate)
{
    const auto w = std::tan (pi * f / sampleRate) / std::tan (pi * cutoff / sampleRate);
    return analogueSvf (output, w, q);
}
} // namespace filtertest
