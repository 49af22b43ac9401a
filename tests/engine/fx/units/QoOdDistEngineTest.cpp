/*
 * Checks the tone-stage filters by arithmetic alone: no audio runs, and the coefficients from
 * bandCoefficients go straight into responseDb, which evaluates their transfer function at one
 * frequency. Knob position 0.5 must be flat, and the ends must reach +10 and -10 dB.
 */
#include "engine/fx/units/QoOdDistEngine.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
/** dB magnitude of unnormalised biquad coefficients at hz. */
double responseDb (const std::array<float, 6>& c, double hz, double rate)
{
    // This z is the one-sample delay e^(-jω), so coefficient k of each polynomial multiplies its
    // k-th power.
    const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * hz / rate);
    const auto num = (double) c[0] + (double) c[1] * z + (double) c[2] * z * z;
    // c[3] stays in the sum because the coefficients aren't divided by it beforehand.
    const auto den = (double) c[3] + (double) c[4] * z + (double) c[5] * z * z;
    return 20.0 * std::log10 (std::abs (num / den));
}
} // namespace

TEST (QoOdDistEngine, ToneBandsAreFlatAtHalfAndTenDbAtTheirEnds)
{
    using Engine = QoOdDistEngine;
    constexpr double rate = 48000.0;
    struct Row
    {
        Engine::Band band;
        double measureHz; // the peaks' centres; the shelf's far end
    };
    // 23999 Hz sits just under the 24 kHz Nyquist limit.
    for (const auto& row : { Row { Engine::lowBand, 100.0 }, Row { Engine::midBand, 976.0 }, Row { Engine::highBand, 23999.0 } })
    {
        for (const double hz : { 30.0, 100.0, 976.0, 1380.0, 8000.0 })
            EXPECT_NEAR (responseDb (Engine::bandCoefficients (row.band, 0.5f, rate), hz, rate), 0.0, 1.0e-4) << row.band << " at " << hz;
        EXPECT_NEAR (responseDb (Engine::bandCoefficients (row.band, 1.0f, rate), row.measureHz, rate), 10.0, 0.05) << row.band;
        EXPECT_NEAR (responseDb (Engine::bandCoefficients (row.band, 0.0f, rate), row.measureHz, rate), -10.0, 0.05) << row.band;
    }
    // The shelf leaves the lows alone.
    EXPECT_NEAR (responseDb (Engine::bandCoefficients (Engine::highBand, 1.0f, rate), 20.0, rate), 0.0, 0.05);
}
