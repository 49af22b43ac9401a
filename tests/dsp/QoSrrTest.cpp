#include "dsp/QoSrr.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

namespace
{
qotest::TestBlock ramp (int samples)
{
    qotest::TestBlock b (2, samples);
    for (int i = 0; i < samples; ++i)
        b.channel (0)[i] = b.channel (1)[i] = (float) i;
    return b;
}

void run (QoSrr& srr, qotest::TestBlock& b)
{
    auto block = b.block();
    srr.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

TEST (QoSrr, HoldsEachTakenSampleFor44100OverTheRateSamples)
{
    QoSrr srr;
    srr.prepare ({ 44100.0, 16, 2 });
    srr.setRate (22050);
    srr.reset();
    auto b = ramp (8);
    run (srr, b);
    EXPECT_EQ (b.samples (0), (std::vector<float> { 0, 1, 1, 3, 3, 5, 5, 7 }));
    EXPECT_EQ (b.samples (1), b.samples (0)) << "both channels on one grid";

    // At 100 Hz a sample is held 441 samples, whatever the host rate (the first one, taken as
    // the count starts from 0, one sample less).
    for (const double rate : { 44100.0, 96000.0 })
    {
        srr.prepare ({ rate, 2000, 2 });
        srr.setRate (100);
        srr.reset();
        auto held = ramp (2000);
        run (srr, held);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ (held.channel (1)[i], i < 440 ? 0.0f : (float) (440 + 441 * ((i - 440) / 441))) << i << " at " << rate;
    }
}

TEST (QoSrr, FullRateAtRestPassesAndAChangeGlides)
{
    QoSrr srr;
    srr.prepare ({ 48000.0, 64, 2 });
    srr.setRate (QoSrr::fullRate);
    srr.reset();
    auto b = ramp (64);
    run (srr, b);
    EXPECT_EQ (b.channel (0)[63], 63.0f);
    EXPECT_EQ (b.channel (0)[10], 10.0f);

    // A new rate glides over floor (48000 × 0.05) = 2400 samples: half-way (about 33075 Hz) it takes three samples of four.
    srr.setRate (22050);
    EXPECT_EQ (srr.getRate(), 22050);
    auto glide = ramp (1200);
    run (srr, glide);
    int changes = 0;
    for (int i = 1100; i < 1200; ++i)
        changes += glide.channel (0)[i] != glide.channel (0)[i - 1] ? 1 : 0;
    EXPECT_GT (changes, 70);
    EXPECT_LT (changes, 80);
}
