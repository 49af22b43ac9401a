#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoPhaser.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using modtest::Complex;

using modtest::phaserResponse;
const auto breakAt = modtest::phaserBreakAt;

/** The complex gain of a sine of frequency hz through the phaser as set up, once settled. */
Complex sineGain (QoPhaser& phaser, double hz, double rate)
{
    constexpr float amplitude = 0.001f;
    const auto length = (int) (0.3 * rate);
    auto left = modtest::sine (length, hz, rate, amplitude), right = left;
    modtest::run (phaser, left, right);

    filtertest::SineFit fit;
    for (int i = length / 2; i < length; ++i)
    {
        const auto w = 2.0 * modtest::pi * hz * i / rate;
        fit.add (std::sin (w), std::cos (w), left[(size_t) i]);
    }
    return fit.gain (amplitude);
}

/** A phaser standing still: no sweep, the stages at the centre's frequency. */
struct StillPhaser
{
    StillPhaser (double rate, int stages, float centre, float feedback = 0.0f, bool invert = false)
    {
        phaser.depth = 0.0f;
        phaser.numStages = stages;
        phaser.feedback = feedback;
        phaser.invertFeedback = invert;
        phaser.mix = 0.5f;
        phaser.setCentre (centre);
        modtest::prepare (phaser, rate);
    }

    QoPhaser phaser;
};
} // namespace

TEST (QoPhaser, StagesAndCentreGiveTheAnalyticAllPassResponse)
{
    // Stage counts beyond the twelve stages the core has run twelve.
    struct Case
    {
        int stages, expectedStages;
        float centre;
    };
    const Case cases[] = { { 4, 4, 0.5f }, { 6, 6, 0.3f }, { 12, 12, 0.5f }, { 13, 12, 0.5f }, { 0, 0, 0.5f } };
    constexpr double rate = 48000.0;

    for (const auto& c : cases)
    {
        const auto f0 = breakAt (c.centre, 12000.0);
        for (double hz : { 150.0, 400.0, 1000.0, 2500.0, 7000.0 })
        {
            SCOPED_TRACE (testing::Message() << c.stages << " stages, " << hz << " Hz");
            StillPhaser still (rate, c.stages, c.centre);
            const auto expected = phaserResponse (hz, f0, c.expectedStages, 0.4, 0.5, rate);
            EXPECT_LT (std::abs (sineGain (still.phaser, hz, rate) - expected), 0.01);
        }
    }
}

TEST (QoPhaser, SweepTopIsTheLowerOf12kHzAndNearlyNyquist)
{
    // At centre 1 the stages sit at the top whatever the depth.
    struct Case
    {
        double rate, top;
    };
    for (const auto& c : { Case { 22050.0, 0.49 * 22050.0 }, Case { 48000.0, 12000.0 }, Case { 96000.0, 12000.0 } })
    {
        for (double hz : { 3000.0, 7000.0, 10000.0 })
        {
            SCOPED_TRACE (testing::Message() << c.rate << " Hz, probe " << hz << " Hz");
            StillPhaser still (c.rate, 4, 1.0f);
            still.phaser.depth = 1.0f;
            still.phaser.update();
            EXPECT_LT (std::abs (sineGain (still.phaser, hz, c.rate) - phaserResponse (hz, c.top, 4, 0.4, 0.5, c.rate)), 0.01);
        }
    }
}

TEST (QoPhaser, FeedbackRunsFrom0Point4To0Point975AndInvertFlipsIt)
{
    // With no stages the output is x − s and s = tanh (g · output): an impulse of a small
    // height a comes back one sample later as −g · a.
    struct Case
    {
        float feedback;
        bool invert;
        float loopGain;
    };
    for (const auto& c : { Case { 0.0f, false, -0.4f }, Case { 1.0f, false, -0.975f }, Case { 0.0f, true, 0.4f }, Case { 1.0f, true, 0.975f } })
    {
        SCOPED_TRACE (testing::Message() << "feedback " << c.feedback << ", invert " << c.invert);
        StillPhaser still (48000.0, 0, 0.5f, c.feedback, c.invert);
        still.phaser.mix = 1.0f;
        still.phaser.update();
        still.phaser.reset();
        std::vector<float> left (8, 0.0f), right (8, 0.0f);
        left[0] = right[0] = 0.001f;
        modtest::run (still.phaser, left, right);
        EXPECT_NEAR (left[1] / left[0], c.loopGain, 1.0e-4f);
        EXPECT_NEAR (left[2] / left[1], c.loopGain, 1.0e-4f);
    }
}

TEST (QoPhaser, TheFedBackValueNeverExceedsOne)
{
    // Without stages the wet output is the input less the fed-back value, whatever the level.
    StillPhaser still (48000.0, 0, 0.5f, 1.0f, true);
    still.phaser.mix = 1.0f;
    still.phaser.update();
    still.phaser.reset();
    const auto input = modtest::sine (4800, 50.0, 48000.0, 100.0f);
    auto left = input, right = input;
    modtest::run (still.phaser, left, right);

    float largest = 0.0f;
    for (size_t i = 0; i < input.size(); ++i)
        largest = std::max (largest, std::abs (left[i] - input[i]));
    EXPECT_LE (largest, 1.0f + 1.0e-5f); // one rounding step at 100
    EXPECT_GT (largest, 0.99f);
}

TEST (QoPhaser, NotchesMoveWithTheLfo)
{
    // Depth 1 from centre 0: the sweep runs from 100 Hz (LFO phase 0, the raised cosine's foot)
    // to 100 · 120^0.5 Hz half a cycle later. A probe tone's level follows the stages' response
    // at each end.
    constexpr double rate = 48000.0, lfoHz = 0.5, probeHz = 450.0;
    QoPhaser phaser;
    phaser.rate = (float) lfoHz;
    phaser.depth = 1.0f;
    phaser.numStages = 4;
    phaser.mix = 0.5f;
    phaser.setCentre (0.0f);
    modtest::prepare (phaser, rate);

    const auto length = (int) (1.2 * rate);
    const auto input = modtest::sine (length, probeHz, rate, 0.001f);
    auto left = input, right = input;
    modtest::run (phaser, left, right);

    const auto levelAround = [&] (double seconds)
    {
        filtertest::SineFit fit;
        const auto centre = (int) (seconds * rate), half = (int) (0.005 * rate);
        for (int i = centre - half; i < centre + half; ++i)
        {
            const auto w = 2.0 * modtest::pi * probeHz * i / rate;
            fit.add (std::sin (w), std::cos (w), left[(size_t) i]);
        }
        return std::abs (fit.gain (0.001));
    };

    const auto bottom = std::abs (phaserResponse (probeHz, 100.0, 4, 0.4, 0.5, rate));
    const auto middle = std::abs (phaserResponse (probeHz, breakAt (0.5, 12000.0), 4, 0.4, 0.5, rate));
    ASSERT_GT (std::abs (bottom - middle), 0.3);
    EXPECT_NEAR (levelAround (0.05), bottom, 0.03);
    EXPECT_NEAR (levelAround (1.0 / (2.0 * lfoHz)), middle, 0.03);
}

TEST (QoPhaser, ControlValuesFallEveryFourthSampleAcrossBlocks)
{
    // The same sweep processed in blocks of 1 to 3 samples and in one long block.
    const auto sweepOnce = [] (int blockSize)
    {
        QoPhaser phaser;
        phaser.rate = 7.0f;
        phaser.depth = 1.0f;
        phaser.feedback = 0.5f;
        phaser.numStages = 8;
        phaser.setCentre (0.2f);
        modtest::prepare (phaser, 44100.0);
        auto left = modtest::sine (2000, 997.0, 44100.0), right = modtest::sine (2000, 331.0, 44100.0);
        for (int start = 0, size = 0; start < 2000; start += size)
        {
            size = blockSize > 0 ? blockSize : 1 + start % 3;
            size = std::min (size, 2000 - start);
            float* data[] = { left.data() + start, right.data() + start };
            juce::dsp::AudioBlock<float> block (data, 2, (size_t) size);
            phaser.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        return left;
    };

    const auto whole = sweepOnce (512);
    const auto pieces = sweepOnce (0);
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_NEAR (pieces[i], whole[i], 1.0e-3f) << "sample " << i; // rounding only; a shifted update moves ~1e-2
}

TEST (QoPhaser, OutputStaysBitForBitWhatItWasBeforeTheChannelsRanInterleaved)
{
    // Fingerprints (FNV-1a over the output's bits) of the phaser as it was when each channel
    // ran its own loop, recorded from that code: the channels now run sample by sample side by
    // side and must give the same bits. Sweeping, feedback both ways, every stage count from
    // 0 to beyond 12, one and two channels, blocks that split the four-sample control cycle.
    struct Case
    {
        int stages;
        float feedback;
        bool invert;
        int channels, blockSize;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        { 6, 0.5f, false, 2, 256, 0x4104e8a00cd2b326ull }, { 12, 1.0f, true, 2, 77, 0xfdf80c59975ba19bull },
        { 0, 0.3f, false, 2, 512, 0xa2fdc21b666c30deull }, { 3, 0.9f, false, 1, 33, 0x39b72b3768306071ull },
        { 13, 0.0f, true, 2, 1, 0x3271f7f4161ac2eeull },   { 1, 0.7f, false, 2, 130, 0xc0d4bb5b7112c680ull },
    };

    for (const auto& c : cases)
    {
        QoPhaser phaser;
        phaser.numStages = c.stages;
        phaser.feedback = c.feedback;
        phaser.invertFeedback = c.invert;
        phaser.rate = 3.0f;
        phaser.depth = 0.8f;
        phaser.mix = 0.7f;
        phaser.stereoOffset = 0.25f;
        phaser.setCentre (0.4f);
        modtest::prepare (phaser, 48000.0);
        phaser.update();

        const auto hash = modtest::fingerprintOfNoise (phaser, 3, c.channels, c.blockSize);
        EXPECT_EQ (hash, c.fingerprint) << "stages " << c.stages << ", " << c.channels << " channels, blocks of "
                                        << c.blockSize << ": 0x" << std::hex << hash;
    }
}
