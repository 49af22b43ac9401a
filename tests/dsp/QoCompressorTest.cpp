#include "dsp/QoCompressor.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

QoCompressor makeCompressor (float threshold, float ratio, float attackSeconds = 0.001f, float releaseSeconds = 0.05f)
{
    QoCompressor c;
    c.prepare ({ rate, (juce::uint32) blockSize, 2 });
    c.setThreshold (threshold);
    c.setRatio (ratio);
    c.setAttackSeconds (attackSeconds);
    c.setReleaseSeconds (releaseSeconds);
    return c;
}

/** Runs `samples` of a constant stereo input; returns the gain of every sample (output / left
    input). */
std::vector<float> runConstant (QoCompressor& c, float left, float right, int samples)
{
    std::vector<float> gains;
    for (int done = 0; done < samples; done += blockSize)
    {
        const auto n = std::min (blockSize, samples - done);
        qotest::TestBlock b (2, n);
        juce::FloatVectorOperations::fill (b.channel (0), left, n);
        juce::FloatVectorOperations::fill (b.channel (1), right, n);
        auto view = b.block();
        c.process (juce::dsp::ProcessContextReplacing<float> (view));
        for (int i = 0; i < n; ++i)
            gains.push_back (b.channel (0)[i] / left);
    }
    return gains;
}

/** Samples after which a glide from `from` toward `to` has covered 63.3 % of the way. */
int timeConstantOf (const std::vector<float>& gains, size_t start, float from, float to)
{
    const auto mark = to + 0.367f * (from - to);
    for (size_t i = start; i < gains.size(); ++i)
        if ((from > to) ? gains[i] <= mark : gains[i] >= mark)
            return (int) (i - start) + 1;
    return -1;
}
} // namespace

TEST (QoCompressor, SettledGainIsThePowerLawAboveTheThreshold)
{
    // Above T the gain settles at (d / T)^(1/R − 1); at or below T, and at R = 1, it is 1. The
    // detector reads max (left, right), so a loud negative left channel beside a quiet right one
    // is not compressed.
    struct Case
    {
        const char* name;
        float threshold, ratio, left, right, gain;
    };
    const Case cases[] = {
        { "T 0.5, R 4, level 1", 0.5f, 4.0f, 1.0f, 1.0f, 0.59460356f },
        { "T 0.25, R 2, level 1", 0.25f, 2.0f, 1.0f, 1.0f, 0.5f },
        { "T 0.1, R 10, level 0.8", 0.1f, 10.0f, 0.8f, 0.8f, 0.15389305f },
        { "R 1 is unity at any level", 0.01f, 1.0f, 1.0f, 1.0f, 1.0f },
        { "below the threshold", 0.5f, 10.0f, 0.4f, 0.4f, 1.0f },
        { "side chain is the larger signed sample", 0.5f, 4.0f, -0.9f, 0.1f, 1.0f },
        { "negative samples on both sides count by magnitude", 0.5f, 4.0f, -1.0f, -1.0f, 0.59460356f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto compressor = makeCompressor (c.threshold, c.ratio);
        const auto gains = runConstant (compressor, c.left, c.right, 9600);
        EXPECT_NEAR (gains.back(), c.gain, 1.0e-5f);
        EXPECT_NEAR (compressor.getGainPeak(), c.gain, 1.0e-5f);
        EXPECT_FLOAT_EQ (compressor.getInputPeak(), std::abs (std::max (c.left, c.right)));

        // A reset clears the detector and the gain, not the law the owner wrote.
        compressor.reset();
        EXPECT_NEAR (runConstant (compressor, c.left, c.right, 9600).back(), c.gain, 1.0e-5f);
    }
}

TEST (QoCompressor, GainFallsWithTheAttackTimeAndRisesWithTheReleaseTime)
{
    // One-pole glides: 63.3 % of the way in one time constant (exp (−1.0023935) = 0.367 left).
    struct Case
    {
        float attackSeconds, releaseSeconds;
    };
    const Case cases[] = { { 0.005f, 0.1f }, { 0.05f, 0.4f } };
    const auto settled = 0.59460356f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attackSeconds);
        auto compressor = makeCompressor (0.5f, 4.0f, c.attackSeconds, c.releaseSeconds);

        const auto attack = runConstant (compressor, 1.0f, 1.0f, (int) (20 * c.attackSeconds * rate));
        EXPECT_NEAR (timeConstantOf (attack, 0, 1.0f, settled), c.attackSeconds * rate, 1.5);
        ASSERT_NEAR (attack.back(), settled, 1.0e-4f);

        // Down to 0.1, below the threshold: the detector falls below T after a fifth of the
        // release time (it decays four times as fast), from then on the gain rises toward 1
        // on a pure one-pole glide, whose remaining gap shrinks to 36.7 % per time constant.
        const auto release = runConstant (compressor, 0.1f, 0.1f, (int) (3 * c.releaseSeconds * rate));
        const auto tau = (size_t) std::lround (c.releaseSeconds * rate);
        const auto t1 = tau / 2;
        EXPECT_NEAR ((1.0f - release[t1 + tau]) / (1.0f - release[t1]), 0.367f, 0.002f);
    }
}

TEST (QoCompressor, LongerBlocksThanPreparedForRunInPieces)
{
    auto whole = makeCompressor (0.3f, 5.0f), pieces = makeCompressor (0.3f, 5.0f);
    qotest::TestBlock a (2, 1000), b (2, 1000);
    for (int i = 0; i < 1000; ++i)
        for (int ch = 0; ch < 2; ++ch)
            a.channel (ch)[i] = b.channel (ch)[i] = 0.9f * std::sin (0.05f * (float) (i + 300 * ch));

    auto view = a.block();
    whole.process (juce::dsp::ProcessContextReplacing<float> (view));
    for (int start = 0; start < 1000; start += blockSize)
    {
        auto piece = b.block().getSubBlock ((size_t) start, (size_t) std::min (blockSize, 1000 - start));
        pieces.process (juce::dsp::ProcessContextReplacing<float> (piece));
    }
    EXPECT_EQ (a.samples (0), b.samples (0));
    EXPECT_EQ (a.samples (1), b.samples (1));
}
