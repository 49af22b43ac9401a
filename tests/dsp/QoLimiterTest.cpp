#include "dsp/QoLimiter.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
constexpr int lookAhead = 96; // 2 ms

QoLimiter makeLimiter (float threshold, float releaseSeconds)
{
    QoLimiter l;
    l.prepare ({ rate, (juce::uint32) blockSize, 2 });
    l.setThreshold (threshold);
    l.setLookAhead (lookAhead);
    l.setAttackSeconds (0.002f);
    l.setReleaseSeconds (releaseSeconds);
    return l;
}

/** Runs a stereo signal (both channels alike) through the limiter in blocks; returns the left
    output. */
std::vector<float> run (QoLimiter& limiter, const std::vector<float>& input)
{
    std::vector<float> output;
    for (size_t start = 0; start < input.size(); start += blockSize)
    {
        const auto n = (int) std::min ((size_t) blockSize, input.size() - start);
        qotest::TestBlock b (2, n);
        for (int ch = 0; ch < 2; ++ch)
            std::copy (input.begin() + (long) start, input.begin() + (long) start + n, b.channel (ch));
        auto view = b.block();
        limiter.process (juce::dsp::ProcessContextReplacing<float> (view));
        output.insert (output.end(), b.channel (0), b.channel (0) + n);
    }
    return output;
}
} // namespace

TEST (QoLimiter, FastEnvelopeLeavesOnePercentAfterOneTimeConstant)
{
    struct Case
    {
        float seconds, sampleRate, coef;
    };
    const Case cases[] = {
        { 0.002f, 48000.0f, 0.953162f },
        { 0.1f, 44100.0f, 0.99895634f }, // 0.01^(1/4410)
        { 0.0f, 48000.0f, 0.0f },        // instant
        { -0.0f, 48000.0f, 0.009f },     // 0.01^−∞ is not finite
        { std::nanf (""), 48000.0f, 0.009f },
    };
    for (const auto& c : cases)
    {
        QoLimiter::FastEnvelope detector (0.01f, 0.5f);
        detector.setSampleRate (c.sampleRate);
        detector.setTc (c.seconds);
        EXPECT_NEAR (detector.getCoef(), c.coef, 1.0e-6f) << c.seconds << " s at " << c.sampleRate;
    }
}

TEST (QoLimiter, BelowTheThresholdTheOutputIsTheInputDelayedByTheLookAhead)
{
    auto limiter = makeLimiter (1.0f, 0.05f);
    std::vector<float> input (3000);
    juce::Random random (5);
    for (auto& x : input)
        x = 1.98f * (random.nextFloat() - 0.5f);

    const auto output = run (limiter, input);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ (output[i], i < (size_t) lookAhead ? 0.0f : input[i - lookAhead]) << i;
}

TEST (QoLimiter, AStepToTwiceTheCeilingStaysWithinOnePercentAndReleasesWithItsTimeConstant)
{
    constexpr float releaseSeconds = 0.005f;
    constexpr int releaseSamples = 240;
    constexpr int stepAt = 1000, stepEnd = 6000;

    std::vector<float> input (12000, 0.5f);
    std::fill (input.begin() + stepAt, input.begin() + stepEnd, 2.0f);
    auto limiter = makeLimiter (1.0f, releaseSeconds);
    const auto output = run (limiter, input);

    float highest = 0.0f;
    for (float y : output)
        highest = std::max (highest, std::abs (y));
    EXPECT_LE (highest, 1.01f);
    EXPECT_NEAR (output[stepEnd - 1], 1.0f, 1.0e-4f) << "held at the ceiling";

    // Once the held peak has dropped (a look-ahead after the step ends) and the last loud sample
    // has left the delay, the envelope e = ceiling / gain relaxes toward the ceiling, its excess
    // shrinking to 1 % per time constant, and ends exactly on it.
    const auto excess = [&] (int i) { return 0.5f / output[(size_t) i] - 1.0f; };
    const auto t1 = stepEnd + 2 * lookAhead + 10;
    EXPECT_NEAR (excess (t1 + releaseSamples) / excess (t1), 0.01f, 0.001f);
    EXPECT_EQ (output.back(), 0.5f) << "released: the input, delayed";
}

TEST (QoLimiter, EveryPeakIsHeldUntilItHasLeftTheDelay)
{
    // A peak of 2, a lower one of 1.8 fifty samples later, then quiet: the second must still be
    // held down when it leaves the delay, however short the release.
    std::vector<float> input (2000, 0.1f);
    input[500] = 2.0f;
    input[550] = 1.8f;
    for (float releaseSeconds : { 0.0001f, 0.005f })
    {
        auto limiter = makeLimiter (1.0f, releaseSeconds);
        const auto output = run (limiter, input);
        EXPECT_LE (output[500 + lookAhead], 1.01f) << releaseSeconds;
        EXPECT_LE (output[550 + lookAhead], 1.01f) << releaseSeconds;
    }
}

TEST (QoLimiter, CeilingBelowZeroDecibelsHoldsALoudSineAtIt)
{
    constexpr float ceiling = 0.5011872f; // −6 dB
    auto limiter = makeLimiter (ceiling, 0.05f);
    std::vector<float> input (24000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 1.5f * (float) std::sin (0.02 * (double) i);

    const auto output = run (limiter, input);
    float highest = 0.0f;
    for (size_t i = 12000; i < output.size(); ++i)
        highest = std::max (highest, std::abs (output[i]));
    EXPECT_LE (highest, ceiling * 1.01f);
    EXPECT_GE (highest, ceiling * 0.98f);
}
