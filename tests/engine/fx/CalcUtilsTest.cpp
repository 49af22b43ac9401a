/*
 * The modulation tests fill a block with known signals, one channel per source, and check the
 * amount that a control's two assignments draw from it. Each assignment contributes its source
 * sample times its depth after a lookup in the chosen curve; the sum is clamped just inside ±1.
 * Expected values come from closed formulas read through tableRead, which copies the interpolation
 * of the real tables, so its small error does not count as a mismatch. The tempo tests are
 * separate and compare cycle rates in Hz with bar arithmetic.
 */
#include "dsp/Scurve.h"
#include "engine/fx/CalcUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calcutilstest
{
constexpr int numChannels = 56;
constexpr int blockSize = 512;

/** A curve read as the lookup tables read it: sampled at i / 127, linear in between. */
double tableRead (double (*curve) (double), double x)
{
    // For x = 0.5 the position is 63.5, so points 63 and 64 count half each. At x = 1 the position
    // is 127 and the fraction 0, so the point beyond the end gets no weight.
    const auto position = x * 127.0;
    const auto i = std::floor (position);
    const auto frac = position - i;
    return curve (i / 127.0) * (1.0 - frac) + curve ((i + 1.0) / 127.0) * frac;
}

// All three curves run from 0 at 0 to 1 at 1, so a full depth passes the source through unchanged
// and only depths in between tell the curves apart.
double cube (double x) { return x * x * x; }
double smooth (double x) { return 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3); }
double exp256 (double x) { return (std::pow (256.0, x) - 1.0) / 255.0; }

MyParam<float> control (int srcA, float depthA, int srcB = 0, float depthB = 0.0f)
{
    // The values go in through handleParamVals, where the last digit of the name selects the slot,
    // because this road also raises the modulated flag. Writing the fields directly would leave
    // the flag down and the lookup at 0. Source 0 or depth 0 makes an assignment idle.
    MyParam<float> p;
    p.handleParamVals ("F_C0_c1", (float) srcA);
    p.handleParamVals ("F_C0_c2", depthA);
    p.handleParamVals ("F_C0_c3", (float) srcB);
    p.handleParamVals ("F_C0_c4", depthB);
    return p;
}

/** Channel contents by source number (channel = source − 1). */
struct ModBlockFixture : ::testing::Test
{
    ModBlockFixture()
    {
        // Channels not filled below stay silent.
        buffer.clear();
        for (int i = 0; i < blockSize; ++i)
        {
            buffer.setSample (0, i, (float) i / 1000.0f);                             // source 1: its index
            buffer.setSample (1, i, 0.5f);                                           // source 2
            buffer.setSample (2, i, 0.8f);                                           // source 3
            // Runs from −0.4 at sample 0 up to −0.2 at sample 200 and down to −0.511 at the end. A
            // maximum search that started from 0 would return 0 here.
            buffer.setSample (3, i, -0.2f - (float) std::abs (i - 200) / 1000.0f);   // source 4: all negative, peak at 200
            buffer.setSample (55, i, 0.25f);                                         // source 56, the last
        }
    }

    float lookup (const MyParam<float>& p, int n, int sampleIndex, int count, int curve)
    {
        // A start value no case expects, so the cases that expect 0 also prove that the handler
        // overwrites the amount.
        float amount = 123.0f;
        CalcUtils::modSigHandler (amount, block, p, *curves, n, sampleIndex, count, curve);
        return amount;
    }

    juce::AudioBuffer<float> buffer { numChannels, blockSize };
    // A view into the buffer's memory, so the buffer has to be declared before it.
    juce::dsp::AudioBlock<float> block { buffer };
    juce::SharedResourcePointer<Scurve> curves;
};
} // namespace calcutilstest

using calcutilstest::ModBlockFixture;
using calcutilstest::control;
using calcutilstest::tableRead;

TEST_F (ModBlockFixture, ModulationAmountFollowsDepthCurveSourceAndSample)
{
    // The sample read is the smaller of sampleIndex and n − 1, but at least 0: index 128 with n =
    // 64 reads sample 63, which source 1 shows as 0.063. A negative index takes the maximum of the
    // whole channel whatever n is, hence 0.511 for n = 64. The curve sees the depth's magnitude
    // and the sign returns afterwards, so depth −0.5 on the cube gives about −0.125 × 0.5. Two
    // full depths on source 3 add up to 1.6 before the clamp.
    struct Case
    {
        const char* what;
        MyParam<float> param;
        int n, sampleIndex, count, curve;
        double expected;
    };

    const Case cases[] = {
        { "no live assignment: source 0", control (0, 1.0f), 512, 128, 2, 0, 0.0 },
        { "no live assignment: depth 0", control (2, 0.0f), 512, 128, 2, 0, 0.0 },
        { "count neither 1 nor 2", control (2, 1.0f), 512, 128, 3, 0, 0.0 },
        { "count 0", control (2, 1.0f), 512, 128, 0, 0, 0.0 },
        { "depth -1, curve 0 ends at 1", control (2, -1.0f), 512, 128, 2, 0, -0.5 },
        { "depth 0.5, curve 1 between points", control (2, 0.5f), 512, 128, 2, 1, 0.5 * tableRead (calcutilstest::cube, 0.5) },
        { "negative depth mirrors curve 1", control (2, -0.5f), 512, 128, 2, 1, -0.5 * tableRead (calcutilstest::cube, 0.5) },
        { "curve 6 is (256^x - 1) / 255", control (2, 0.5f), 512, 128, 2, 6, 0.5 * tableRead (calcutilstest::exp256, 0.5) },
        { "curve 4 falls back to curve 0", control (2, 0.5f), 512, 128, 2, 4, 0.5 * tableRead (calcutilstest::smooth, 0.5) },
        { "curve 9 falls back to curve 0", control (2, 0.5f), 512, 128, 2, 9, 0.5 * tableRead (calcutilstest::smooth, 0.5) },
        { "depth beyond 1 reads the table end", control (2, 3.0f), 512, 128, 2, 2, 0.5 },
        { "two full depths sum and clamp", control (3, 1.0f, 3, 1.0f), 512, 128, 2, 0, 0.9999999 },
        { "two full depths clamp below", control (3, -1.0f, 3, -1.0f), 512, 128, 2, 0, -0.9999999 },
        { "assignments add", control (2, 1.0f, 2, -0.5f), 512, 128, 2, 0, 0.5 - 0.5 * tableRead (calcutilstest::smooth, 0.5) },
        { "count 1 ignores assignment B", control (2, 1.0f, 3, 1.0f), 512, 128, 1, 0, 0.5 },
        { "only B live", control (0, 0.0f, 2, 1.0f), 512, 128, 2, 0, 0.5 },
        { "long block reads sample 128", control (1, 1.0f), 512, 128, 2, 0, 0.128 },
        { "130 samples read sample 128", control (1, 1.0f), 130, 128, 2, 0, 0.128 },
        { "129 samples read the last, 128", control (1, 1.0f), 129, 128, 2, 0, 0.128 },
        { "128 samples read the last, 127", control (1, 1.0f), 128, 128, 2, 0, 0.127 },
        { "64 samples read the last, 63", control (1, 1.0f), 64, 128, 2, 0, 0.063 },
        { "one sample reads sample 0", control (1, 1.0f), 1, 128, 2, 0, 0.0 },
        { "an empty block stays inside the channel", control (2, 1.0f), 0, 128, 2, 0, 0.5 },
        { "modulators read sample 35", control (1, 1.0f), 512, 35, 2, 0, 0.035 },
        { "short block at sample 35", control (1, 1.0f), 20, 35, 2, 0, 0.019 },
        { "index below 0 reads the block maximum", control (1, 1.0f), 64, -1, 2, 0, 0.511 },
        { "maximum of an all-negative channel", control (4, 1.0f), 512, -1, 2, 0, -0.2 },
        { "source 56 is the last channel", control (56, 1.0f), 512, 128, 2, 0, 0.25 },
        { "source 57 lies beyond the block", control (57, 1.0f), 512, 128, 2, 0, 0.0 },
        { "source 57 leaves B counting", control (57, 1.0f, 2, 1.0f), 512, 128, 2, 0, 0.5 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (lookup (c.param, c.n, c.sampleIndex, c.count, c.curve), c.expected, 1e-6) << c.what;
}

TEST_F (ModBlockFixture, ModulatedFlagDecidesWhateverTheSlots)
{
    // Slots filled directly, flag down: a control the data model never marked as modulated.
    MyParam<float> p;
    // Source 2 holds 0.5 and full depth reads 1 from the curve, so the same slots give 0 with the
    // flag down and 0.5 once it is raised.
    p.modSrcA = 2;
    p.modDepthA = 1.0f;
    EXPECT_EQ (lookup (p, 512, 128, 2, 0), 0.0f);

    p.isModulated = true;
    EXPECT_NEAR (lookup (p, 512, 128, 2, 0), 0.5f, 1e-6f);
}

TEST (SyncedRate, CycleRateFollowsDivisionClockTypeAndTempo)
{
    // At 120 bpm a bar lasts 2 s. Division 9 is a quarter of that, 0.5 s or 2 Hz, and dotted time
    // makes it 2 × 1.5 = 3 Hz. Division 6 is two bars, 4 s or 0.25 Hz, and there dotted time
    // stretches the cycle to 6 s, or 1/6 Hz. The same clock type thus speeds up short divisions
    // and slows down long ones.
    struct Case
    {
        int division, clockType;
        float bpm;
        double hz;
    };

    // One bar lasts 240 / bpm seconds; divisions 0..6 are 128..2 bars, 7..14 are 1..1/128 bar.
    // The clock factor (0.666667 triplet, 1.5 dotted) multiplies the cycle for 0..6 and divides
    // it for 7..14.
    const Case cases[] = {
        { 9, 0, 120.0f, 2.0 },                          // a quarter note at 120 bpm
        { 9, 1, 120.0f, 4.0 * 0.666667 / 2.0 },         // 1.333334
        { 9, 2, 120.0f, 3.0 },
        { 9, 3, 120.0f, 2.0 },                          // unknown clock types are straight
        { 9, -1, 120.0f, 2.0 },
        { 7, 0, 120.0f, 0.5 },
        { 7, 1, 120.0f, 0.666667 / 2.0 },               // a triplet lengthens the bar
        { 7, 2, 120.0f, 0.75 },
        { 14, 0, 120.0f, 64.0 },
        { 14, 1, 120.0f, 64.0 * 0.666667 },
        { 6, 0, 120.0f, 0.25 },
        { 6, 1, 120.0f, 1.0 / (2.0 * 0.666667 * 2.0) }, // a triplet shortens two bars
        { 6, 2, 120.0f, 1.0 / 6.0 },
        { 0, 0, 120.0f, 1.0 / 256.0 },
        { 0, 1, 120.0f, 1.0 / (128.0 * 0.666667 * 2.0) },
        { 0, 2, 120.0f, 1.0 / 384.0 },
        { 3, 0, 90.0f, 90.0 / (240.0 * 16.0) },
        { 11, 0, 10.0f, 16.0 / 24.0 },
        { 11, 0, 5.0f, 16.0 / 24.0 },            // tempo floored at 10 bpm
        { 11, 0, 0.0f, 16.0 / 24.0 },
        { 15, 0, 120.0f, 1.0 },                         // division out of range
        { 15, 1, 60.0f, 1.0 },
        { -1, 0, 120.0f, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "division " << c.division << ", type " << c.clockType << ", " << c.bpm << " bpm");
        // The tolerance scales with the expected rate, because the rates span 1/384 Hz to 64 Hz
        // and one fixed margin would be too loose for the slow ones or too tight for the fast
        // ones.
        EXPECT_NEAR (CalcUtils::getSyncedRateHz (c.division, c.clockType, c.bpm), c.hz, c.hz * 2e-6);
    }
}
