/*
 * Checks the lo-fi unit's control laws at their ends, then its two effects on sound: holding
 * samples and rounding them to few levels. The sound tests first run silence so that the glides
 * settle, since a moving rate or filter would blur the exact steps they look for.
 */
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoLofiEngine.h"

#include <gtest/gtest.h>

namespace lofiunittest
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

TEST (QoLofiEngine, ControlLawsAtTheirEnds)
{
    EXPECT_EQ (QoLofiEngine::holdRateFor (0.0f), 100);
    EXPECT_EQ (QoLofiEngine::holdRateFor (1.0f), 44054) << "the Padé exponential's 20^1 is 19.98";
    // This works out as 100 + 44000 · 3.472 / 19 = 8140.7, cut to 8140.
    EXPECT_EQ (QoLofiEngine::holdRateFor (0.5f), (int) (100.0 + 44000.0 * (std::sqrt (20.0) - 1.0) / 19.0));

    UnitHarness rig (20);
    auto& lofi = *dynamic_cast<QoLofiEngine*> (rig.unit.get());
    EXPECT_EQ (lofi.levelCountFor (0.0f), 2);
    EXPECT_EQ (lofi.levelCountFor (1.0f), 65536);

    for (const int character : { 0, 1, 2 })
        EXPECT_FLOAT_EQ (QoLofiEngine::qualityGainFor (1.0f, character), 1.0f) << character;
    EXPECT_NEAR (QoLofiEngine::qualityGainFor (0.0f, 2), 0.85f, 1.0e-6f);
    EXPECT_NEAR (QoLofiEngine::qualityGainFor (0.0f, 0), 0.33f, 1.0e-6f);
}

// The hold length is 44100 / 100 = 441 samples whatever the host rate, so at 96 kHz the values
// change about 218 times a second while the display still says 100.
TEST (QoLofiEngine, RateZeroHoldsEachValue441SamplesAtAnyHostRate)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        UnitHarness rig (20, rate);
        auto& record = rig.models.fx.lofi;
        record.sampleRate.value = 0.0f;
        record.crushMode = 2; // plain rounding at 16 bits: the held values stay distinct
        rig.runConstant (0.0f, 0.0f, (int) (rate * 0.5)); // rate and filter glides settle

        StereoSignal noise (8192);
        juce::Random random (11);
        for (auto& x : noise.left)
            x = random.nextFloat() - 0.5f;
        noise.right = noise.left;
        rig.run (noise);

        EXPECT_EQ (record.dispRate.load(), 100);
        EXPECT_EQ (record.dispLevels.load(), 65536);
        std::vector<int> changes;
        for (int i = 1; i < 8192; ++i)
            if (noise.left[(size_t) i] != noise.left[(size_t) i - 1])
                changes.push_back (i);
        // 8192 samples hold 18 full periods of 441. Without this minimum, a silent or constant
        // output would pass the loop below unchecked.
        ASSERT_GE (changes.size(), 15u) << rate;
        // Only distances are compared, as the position of the first change depends on where the
        // hold stood when the noise began.
        for (size_t c = 1; c < changes.size(); ++c)
            ASSERT_EQ (changes[c] - changes[c - 1], 441) << rate;
        EXPECT_EQ (noise.right, noise.left);
    }
}

TEST (QoLofiEngine, OneBitRoundingQuantisesToHalfSteps)
{
    UnitHarness rig (20);
    auto& record = rig.models.fx.lofi;
    record.bitDepth.value = 0.0f;
    record.crushMode = 2;
    rig.runConstant (0.0f, 0.0f, 44100); // the low-pass glides to its switch-off
    auto signal = StereoSignal::sines (8192, 441.0, 0.9f, 441.0, 0.9f);
    rig.run (signal);
    for (int i = 4096; i < 8192; ++i)
    {
        const auto y = signal.left[(size_t) i];
        // Doubling turns half steps into whole numbers: an input of 0.9 becomes 1.8, rounds to 2
        // and comes out as 1.
        ASSERT_NEAR (y * 2.0f, std::round (y * 2.0f), 1.0e-3f) << i;
    }
    EXPECT_NEAR (fxracktest::steadyAmplitude (signal.left, 2000), 1.0f, 1.0e-3f) << "0.9 rounds to 1";
}
} // namespace lofiunittest
