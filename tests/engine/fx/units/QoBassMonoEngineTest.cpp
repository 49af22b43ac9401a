/*
 * Plays one-second sines through the bass mono unit and checks what its band split, mono sum and
 * level control leave in the last tenth. Each case builds a new unit, sets its controls before the
 * first block and processes the signal in place, so no filter state passes from one case to the
 * next. The tones sit at or well away from the crossover, so that one band, or the sum of both,
 * predicts the result.
 */
#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;
using fxracktest::steadyAmplitude;

constexpr FxId bassMonoId = 36;
constexpr int oneSecond = 44100;
// Samples measured at the end; the 39690 before them give the filters time to settle.
constexpr int lastTenth = 4410;

/** A bass mono unit with crossover and low-band level controls at rest. */
struct BassMono : UnitHarness
{
    BassMono (float crossover, float level, int channels = 2) : UnitHarness (bassMonoId, fxracktest::sampleRate, channels)
    {
        models.fx.bassMono.monoFreq.value = crossover;
        models.fx.bassMono.bassGain.value = level;
    }
};

/** Magnitude of a fourth-order Linkwitz-Riley high-pass at f / fc = x. */
double lr4HighPass (double x)
{
    // At x = 1 this gives 0.5 (−6 dB), at x = 2 it gives 16/17 ≈ 0.94, and at x = 0.5 about 0.059.
    return std::pow (x, 4.0) / (1.0 + std::pow (x, 4.0));
}
} // namespace

TEST (QoBassMonoEngine, CrossoverRunsFrom50HzTo500Hz)
{
    // A pure side signal (left = −right) has no mono low band: what remains is the high band,
    // −6 dB at the crossover frequency.
    struct Case
    {
        float control;
        double hz, crossoverHz;
    };
    const Case cases[] = {
        { 0.0f, 50.0, 50.0 },
        { 0.0f, 100.0, 50.0 },
        { 0.5f, 158.11, 158.11 },
        { 1.0f, 500.0, 500.0 },
        { 1.0f, 250.0, 500.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "control " << c.control << ", " << c.hz << " Hz");
        BassMono unit (c.control, 0.5f);
        auto signal = StereoSignal::sines (oneSecond, c.hz, 1.0f, c.hz, -1.0f);
        unit.run (signal);
        const auto expected = (float) lr4HighPass (c.hz / c.crossoverHz);
        EXPECT_NEAR (steadyAmplitude (signal.left, lastTenth), expected, 0.01f);
        EXPECT_NEAR (steadyAmplitude (signal.right, lastTenth), expected, 0.01f);
    }
}

TEST (QoBassMonoEngine, LowBandIsIdenticalOnBothChannelsBelowTheCrossover)
{
    struct Case
    {
        float control;
        double hz;
    };
    for (const auto& c : { Case { 0.0f, 10.0 }, Case { 1.0f, 100.0 } })
    {
        SCOPED_TRACE (c.control);
        BassMono unit (c.control, 0.5f);
        // Different tones and levels, so the channels can only match if the unit sums them. At a
        // fifth of the crossover the high band still leaks 0.2^4 ≈ 0.0016 of the left tone, which
        // the 0.003 limit allows for.
        auto signal = StereoSignal::sines (oneSecond, c.hz, 1.0f, c.hz * 0.75, 0.5f);
        unit.run (signal);

        float largestDifference = 0.0f;
        for (int i = oneSecond - lastTenth; i < oneSecond; ++i)
            largestDifference = std::max (largestDifference, std::abs (signal.left[(size_t) i] - signal.right[(size_t) i]));
        EXPECT_LT (largestDifference, 0.003f);
        // Without this, a silent output would pass the difference check.
        EXPECT_GT (steadyAmplitude (signal.left, lastTenth), 0.5f);
    }
}

TEST (QoBassMonoEngine, LowBandLevelAndEqualPowerMonoSum)
{
    // The same low tone on both channels sums to √2 times it, at −12 dB to +12 dB.
    struct Case
    {
        float level, decibels;
    };
    for (const auto& c : { Case { 0.0f, -12.0f }, Case { 0.5f, 0.0f }, Case { 1.0f, 12.0f } })
    {
        SCOPED_TRACE (c.level);
        BassMono unit (1.0f, c.level);
        auto signal = StereoSignal::sines (oneSecond, 30.0, 1.0f, 30.0, 1.0f);
        unit.run (signal);
        // Level 1 expects 1.414 · 3.98 ≈ 5.63 and level 0 about 0.355, hence a tolerance relative
        // to the expected value.
        const auto expected = std::sqrt (2.0f) * std::pow (10.0f, c.decibels / 20.0f);
        EXPECT_NEAR (steadyAmplitude (signal.left, lastTenth), expected, 0.01f * expected);
        EXPECT_NEAR (steadyAmplitude (signal.right, lastTenth), expected, 0.01f * expected);
    }
}

TEST (QoBassMonoEngine, AOneChannelBlockIsSplitAndSummedFlat)
{
    // The two Linkwitz-Riley bands sum to an all-pass: every frequency keeps its level.
    for (double hz : { 30.0, 158.11, 1000.0, 5000.0 })
    {
        SCOPED_TRACE (hz);
        BassMono unit (0.5f, 0.5f, 1);
        auto signal = StereoSignal::sines (oneSecond, hz, 0.5f, hz, 0.0f);
        for (int start = 0; start < oneSecond; start += fxracktest::maxBlock)
        {
            // The last block is shorter when maxBlock does not divide the length.
            const auto n = std::min (fxracktest::maxBlock, oneSecond - start);
            float* channels[] = { signal.left.data() + start };
            juce::dsp::AudioBlock<float> block (channels, 1, (size_t) n);
            unit.unit->process (juce::dsp::ProcessContextReplacing<float> (block));
        }
        // With a single channel there is no √2 gain: 0.5 in stays 0.5 out, even at 158.11 Hz,
        // where each band alone is at half.
        EXPECT_NEAR (steadyAmplitude (signal.left, lastTenth), 0.5f, 0.005f);
    }
}
