#pragma once

#include "support/SvfAnalytic.h"

#include <array>
#include <cmath>

namespace filtertest
{
/** The least-squares fit of a·sin + b·cos + c to a filter's output under a sine input,
    accumulated sample by sample. Free of the framework so that tests against a hosted plug-in
    can measure with it too. */
class SineFit
{
public:
    /** One output sample y where the input sine's phase has sine s and cosine c. */
    void add (double s, double c, double y) noexcept
    {
        m[0] += s * s; m[1] += s * c; m[2] += s;
        m[3] += c * c; m[4] += c;     m[5] += 1.0;
        m[6] += y * s; m[7] += y * c; m[8] += y;
    }

    /** The complex gain against an input sine of this amplitude: the magnitude relative to the
        input and the phase of the output against the input. */
    Complex gain (double amplitude) const
    {
        // Normal equations of the fit, solved by Cramer's rule.
        const double A[3][3] = { { m[0], m[1], m[2] }, { m[1], m[3], m[4] }, { m[2], m[4], m[5] } };
        const double r[3] = { m[6], m[7], m[8] };
        const auto det3 = [] (const double M[3][3])
        {
            return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1])
                 - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0])
                 + M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
        };
        const auto det = det3 (A);
        double coef[2] {};
        for (int k = 0; k < 2; ++k)
        {
            double M[3][3];
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    M[row][col] = col == k ? r[row] : A[row][col];
            coef[k] = det3 (M) / det;
        }
        // y = |H|·sin(wn + phi) = |H|cos(phi)·sin(wn) + |H|sin(phi)·cos(wn)
        return { coef[0] / amplitude, coef[1] / amplitude };
    }

private:
    std::array<double, 9> m {};
};

/** The component of y[start .. start + length) at hz: its amplitude (abs) and its phase (arg)
    against a sine starting at sample 0. Components at other frequencies leave it alone when the
    span holds whole cycles of their difference frequencies. */
inline Complex toneAt (const float* y, int start, int length, double hz, double sampleRate)
{
    SineFit fit;
    const auto omega = 6.283185307179586 * hz / sampleRate;
    for (int i = start; i < start + length; ++i)
        fit.add (std::sin (omega * i), std::cos (omega * i), y[i]);
    return fit.gain (1.0);
}

/** The frequency between lowHz and highHz, on a grid of stepHz, whose tone in
    y[start .. start + length) is strongest: the measured pitch of a signal whose spectrum is
    a line or a comb of lines around one. */
inline double strongestTone (const float* y, int start, int length, double lowHz, double highHz, double stepHz, double sampleRate)
{
    auto best = lowHz;
    auto bestLevel = -1.0;
    for (auto hz = lowHz; hz <= highHz; hz += stepHz)
        if (const auto level = std::abs (toneAt (y, start, length, hz, sampleRate)); level > bestLevel)
        {
            best = hz;
            bestLevel = level;
        }
    return best;
}
} // namespace filtertest
