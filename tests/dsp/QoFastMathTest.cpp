#include "dsp/QoFastMath.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace qo::qodsp;

TEST (QoFastMath, PadeExpIsTheFrameworkApproximantBitForBit)
{
    for (int i = -600; i <= 400; ++i)
    {
        const auto xf = (float) i * 0.01f;
        const auto xd = (double) i * 0.01;
        EXPECT_EQ (padeExp (xf), juce::dsp::FastMathApproximations::exp (xf)) << xf;
        EXPECT_EQ (padeExp (xd), juce::dsp::FastMathApproximations::exp (xd)) << xd;
    }
}

TEST (QoFastMath, PadeExpKeepsTheIdentitiesOfTheExponential)
{
    EXPECT_EQ (padeExp (0.0), 1.0);

    for (double x = -3.0; x <= 3.0; x += 0.125)
    {
        // A diagonal Padé approximant swaps numerator and denominator under x -> -x.
        EXPECT_NEAR (padeExp (x) * padeExp (-x), 1.0, 1e-14) << x;
        EXPECT_NEAR (padeExp (x) / std::exp (x), 1.0, 2e-3) << x;
    }

    // The documented shortfall: 20^1 comes out as 19.98, not 20.
    EXPECT_NEAR (padeExp (ln20<double>), 19.980, 5e-4);
    EXPECT_NEAR (padeExp20Curve (1.0f), 0.99896f, 1e-5f);
    EXPECT_EQ (padeExp20Curve (0.0f), 0.0f);
}

TEST (QoFastMath, Exp20CurveGivesTheReadoutsOfTheKnobLaws)
{
    struct Case
    {
        double offset, scale, v, expected;
    };

    // Millisecond readouts floor(offset + scale * E(v)) of several time knobs.
    const Case cases[] = {
        { 5.0, 996.5, 0.0, 5.0 },      { 5.0, 996.5, 0.4, 126.0 },    { 5.0, 996.5, 0.5, 187.0 },
        { 5.0, 996.5, 1.0, 1000.0 },   { 5.0, 3999.5, 0.0, 5.0 },     { 5.0, 3999.5, 0.5, 735.0 },
        { 5.0, 3999.5, 1.0, 4000.0 },  { 1.0, 1000.5, 0.0, 1.0 },     { 1.0, 1000.5, 0.5, 183.0 },
        { 1.0, 1000.5, 1.0, 1000.0 },  { 0.0, 50053.0, 0.5, 9146.0 }, { 0.0, 50053.0, 1.0, 50000.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (std::floor (c.offset + c.scale * padeExp20Curve (c.v)), c.expected)
            << "offset " << c.offset << " scale " << c.scale << " v " << c.v;

    // The lo-fi rate, worked in single precision, tops out at 44054 Hz rather than 44100 Hz.
    const auto lofiRate = [] (float x) { return (int) (100.0f + 44000.0f * padeExp20Curve (x)); };
    EXPECT_EQ (lofiRate (0.0f), 100);
    EXPECT_EQ (lofiRate (1.0f), 44054);
}

TEST (QoFastMath, ExpCurveMeetsItsEndsForOtherBases)
{
    // (8^x - 1) / 7 and (300^x - 1) / 299: 0 at 0, near 1 at 1, and between the exact curve's values.
    EXPECT_EQ (padeExpCurve (0.0, std::log (8.0), 7.0), 0.0);
    EXPECT_NEAR (padeExpCurve (1.0, std::log (8.0), 7.0), 1.0, 1e-3);
    EXPECT_NEAR (padeExpCurve (0.5, std::log (8.0), 7.0), (std::sqrt (8.0) - 1.0) / 7.0, 1e-6);
}

TEST (QoFastMath, OnePoleCoefficientDecaysToItsTimeConstant)
{
    // One time constant leaves 36.7 % of a step, whatever the length in samples.
    EXPECT_NEAR (onePoleCoefficient (1.0f), 0.367f, 1e-5f);

    for (const auto samples : { 10.0f, 441.0f, 48000.0f })
        EXPECT_NEAR (std::pow ((double) onePoleCoefficient (samples), (double) samples), 0.367, 2e-3) << samples;
}
