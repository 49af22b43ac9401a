#include "dsp/QoFreqShifter.h"
#include "dsp/QuadratureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quadraturetest;

namespace
{
struct Shifter
{
    Shifter() { core.prepare ({ rate, (juce::uint32) blockSize, 2 }); }

    /** One second of a 1 kHz sine with the controls held from the first block. */
    Output run (float coarse, float fine, float spread, float sideband)
    {
        return runSine (core, 1000.0, 100, [&]
        {
            core.setCoarseTarget (coarse);
            core.setFineTarget (fine);
            core.setSpreadTarget (spread);
            core.setSideband (sideband);
        });
    }

    QoFreqShifter core;
};

double toDb (double ratio) { return 20.0 * std::log10 (ratio); }
} // namespace

TEST (QoFreqShifter, ShiftLawOfCoarseAndFine)
{
    struct Case
    {
        float coarse, fine, hz, tolerance;
    };
    const Case cases[] = {
        { 0.5f, 0.5f, 0.0f, 0.0f },         { 0.6f, 0.5f, 44.19f, 0.01f },   { 0.75f, 0.5f, 183.76f, 0.01f },
        { 0.25f, 0.5f, -183.76f, 0.01f },   { 0.5f, 0.999999f, 99.0f, 0.0f }, { 0.5f, 1.0f, 100.0f, 0.0f },
        { 0.5f, 0.0f, -100.0f, 0.0f },      { 0.5f, 0.75f, 50.0f, 0.0f },       { 0.5000001f, 0.5f, 1.0f, 0.001f },
        { 1.0f, 0.5f, 1000.05f, 0.02f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (QoFreqShifter::shiftHz (c.coarse, c.fine), c.hz, c.tolerance) << c.coarse << ", " << c.fine;
}

TEST (QoFreqShifter, ShiftsASineByTheMeasuredAmountWithTheImageFarBelow)
{
    // 1 kHz up by 100 Hz: 1100 Hz at 0.45, the 900 Hz image about 53 dB down (the pair is a
    // quarter degree off 90° at 1 kHz). The other sideband gives the image's place instead.
    Shifter upper;
    const auto up = upper.run (0.5f, 1.0f, 0.5f, 0.0f);
    EXPECT_NEAR (amplitudeAt (up.left, 1100.0), 0.45, 0.002);
    EXPECT_NEAR (toDb (amplitudeAt (up.left, 900.0) / amplitudeAt (up.left, 1100.0)), -53.0, 2.0);
    EXPECT_EQ (up.left, up.right);

    Shifter lower;
    const auto down = lower.run (0.5f, 1.0f, 0.5f, 1.0f);
    EXPECT_NEAR (amplitudeAt (down.left, 900.0), 0.45, 0.002);
    EXPECT_LT (amplitudeAt (down.left, 1100.0), 0.45 * 0.003);

    // A negative shift runs the carrier backwards: the first sideband then lies below.
    Shifter negative;
    const auto minus = negative.run (0.25f, 0.5f, 0.5f, 0.0f);
    EXPECT_NEAR (std::abs (filtertest::toneAt (minus.left.data(), 48000 - 24000, 24000, 1000.0 - 183.76, rate)), 0.45, 0.003);
}

TEST (QoFreqShifter, SpreadShiftsTheRightChannelByItsRatio)
{
    // Spread 1: the right channel shifts by 1.3 times the left one's 100 Hz.
    Shifter shifter;
    const auto out = shifter.run (0.5f, 1.0f, 1.0f, 0.0f);
    EXPECT_NEAR (amplitudeAt (out.left, 1100.0), 0.45, 0.002);
    EXPECT_NEAR (amplitudeAt (out.right, 1130.0), 0.45, 0.002);
}

TEST (QoFreqShifter, CentredControlsAfterResetScaleTheImaginaryCopy)
{
    // No shift: sine 0 and cosine 1, so the output is ∓0.45 × the imaginary copy by the
    // sideband, and silence at an equal blend.
    for (const auto& [sideband, gain] : { std::pair { 0.0f, -0.45 }, std::pair { 1.0f, 0.45 }, std::pair { 0.5f, 0.0 } })
    {
        Shifter shifter;
        const auto out = shifter.run (0.5f, 0.5f, 0.5f, sideband);
        EXPECT_NEAR (amplitudeAt (out.left, 1000.0), std::abs (gain), 0.002) << sideband;
    }
}
