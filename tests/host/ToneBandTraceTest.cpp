// The measure the hosted modulator scenario reads the filter's movement with, against tones whose
// level is set by hand: known levels, known cycles, known steps.
#include "ToneBandTrace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 48000.0;

double fromDb (double dB) { return std::pow (10.0, dB / 20.0); }

TEST (ToneBandTrace, ReadsTheToneLevelInEveryWindow)
{
    for (const auto dB : { -6.0, -26.0, -60.0 })
    {
        const auto levels = ToneBandTrace::levelsDb (ToneBandTrace::tone (0.1, rate, [dB] (double) { return fromDb (dB); }), rate);
        ASSERT_EQ (levels.size(), 20u);
        for (const auto level : levels)
            EXPECT_NEAR (level, dB, 0.01) << "at " << dB << " dB";
    }
}

TEST (ToneBandTrace, GainIsOutputAgainstInput)
{
    const auto input = ToneBandTrace::tone (0.05, rate, [] (double) { return 0.5; });
    auto output = input;
    output.applyGain (fromDb (-17.0));
    for (const auto gain : ToneBandTrace::gainsDb (input, output, rate))
        EXPECT_NEAR (gain, -17.0, 0.01);
}

TEST (ToneBandTrace, RisesOnceACycle)
{
    // The level swings sinusoidally in dB, as a filter swept by an LFO moves a tone's level.
    for (const auto hz : { 0.9, 2.0, 3.7 })
    {
        const auto signal = ToneBandTrace::tone (3.0, rate, [hz] (double t)
        { return fromDb (-30.0 + 25.0 * std::sin (juce::MathConstants<double>::twoPi * hz * t)); });
        const auto rises = ToneBandTrace::risingCrossings (ToneBandTrace::levelsDb (signal, rate));
        EXPECT_NEAR ((double) rises.size(), 3.0 * hz, 1.0) << hz << " Hz";
        EXPECT_NEAR (ToneBandTrace::meanSpacing (rises), 1.0 / hz, 0.003) << hz << " Hz";
    }
}

TEST (ToneBandTrace, FindsHeldStepsBetweenJumps)
{
    // Steps of 0.28 s (56 windows); the fourth and fifth alike, so one run spans two steps.
    const std::vector<double> stepDb { -40.0, -20.0, -35.0, -10.0, -10.0, -25.0, -45.0 };
    const auto signal = ToneBandTrace::tone (0.28 * (double) stepDb.size(), rate, [&stepDb] (double t)
    { return fromDb (stepDb[juce::jmin (stepDb.size() - 1, (size_t) (t / 0.28))]); });
    const auto steps = ToneBandTrace::heldSteps (ToneBandTrace::levelsDb (signal, rate), 1.0);

    const std::vector<double> lengths { 0.28, 0.28, 0.56, 0.28 };
    ASSERT_EQ (steps.lengths.size(), lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        EXPECT_NEAR (steps.lengths[i], lengths[i], 1.0e-9) << "run " << i;
        EXPECT_NEAR (steps.spreads[i], 0.0, 0.01) << "run " << i;
    }
    EXPECT_NEAR (steps.levels[0], -20.0, 0.01);
    EXPECT_EQ (steps.distinctLevels (1.0), 4); // -20, -35, -10, -25
}
} // namespace
