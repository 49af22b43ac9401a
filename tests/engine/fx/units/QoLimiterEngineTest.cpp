#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId limiterId = 30;
constexpr int settle = 48000; // past 35 blocks of threshold and release glides

StereoSignal constant (int length, float level)
{
    StereoSignal s (length);
    std::fill (s.left.begin(), s.left.end(), level);
    std::fill (s.right.begin(), s.right.end(), level);
    return s;
}
} // namespace

TEST (QoLimiterEngine, ReportsItsLookAheadAndDelaysBothItsOutputAndTheGateCopyByIt)
{
    // floor (0.002 × rate): an impulse below the ceiling comes out exactly that late, whether
    // the limiter runs, is switched off or is gated closed by the control sequencer.
    struct Case
    {
        double rate;
        int latency;
    };
    enum class Road { running, off, gatedClosed };

    for (const auto c : { Case { 44100.0, 88 }, Case { 48000.0, 96 }, Case { 96000.0, 192 } })
        for (const auto road : { Road::running, Road::off, Road::gatedClosed })
        {
            SCOPED_TRACE (c.rate);
            SCOPED_TRACE ((int) road);
            UnitHarness h (limiterId, c.rate);
            ASSERT_EQ (h.unit->getNumLatency(), c.latency);

            auto& record = h.models.fx.limiter;
            record.power = road != Road::off;
            record.ctrlSeqTrack = road == Road::gatedClosed ? 5 : 0;
            // The ceiling at 0 dB, far above the impulse.
            record.threshold.value = 1.0f;
            h.models.seq.power = true;
            h.models.seq.trackGates[4].store ({ false, 0 });
            auto quiet = constant (settle, 0.0f);
            h.run (quiet);

            auto impulse = constant (1024, 0.0f);
            impulse.left[10] = 0.5f;
            impulse.right[10] = -0.25f;
            h.run (impulse);
            for (size_t i = 0; i < impulse.left.size(); ++i)
            {
                const auto atDelay = i == (size_t) (10 + c.latency);
                ASSERT_EQ (impulse.left[i], atDelay ? 0.5f : 0.0f) << i;
                ASSERT_EQ (impulse.right[i], atDelay ? -0.25f : 0.0f) << i;
            }
        }
}

TEST (QoLimiterEngine, HoldsLoudInputAtItsCeiling)
{
    // Threshold 6 x − 6 dB, input gain −12..+12 dB; a step to twice the ceiling overshoots it
    // by less than 1 %.
    struct Case
    {
        const char* name;
        float threshold, inGain, level, settled;
    };
    const Case cases[] = {
        { "ceiling 0 dB, step to 2", 1.0f, 0.5f, 2.0f, 0.9999993f },
        { "ceiling -6 dB, step to 2", 0.0f, 0.5f, 2.0f, 0.5011907f },
        { "input gain +12 dB below the ceiling", 1.0f, 1.0f, 0.1f, 0.39810717f },
        { "input gain -12 dB", 1.0f, 0.0f, 2.0f, 0.50237729f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (limiterId);
        auto& record = h.models.fx.limiter;
        record.threshold.value = c.threshold;
        record.inGain.value = c.inGain;
        auto quiet = constant (settle, 0.0f);
        h.run (quiet);

        auto step = constant (8192, c.level);
        h.run (step);
        float highest = 0.0f;
        for (float y : step.left)
            highest = std::max (highest, y);
        EXPECT_LE (highest, 1.01f * c.settled);
        EXPECT_NEAR (step.left.back(), c.settled, 1.0e-4f * c.settled);
    }
}

TEST (QoLimiterEngine, SwitchingOffAndOnPassesBetweenLimitedAndDryWithoutAGap)
{
    // A constant 2 held at 1; switched off, the delayed input fades in over 8 ms; switched on
    // again, the copy still in the gate's delay plays out while the limiter's own delay fills.
    UnitHarness h (limiterId);
    h.models.fx.limiter.threshold.value = 1.0f;
    auto loud = constant (settle, 2.0f);
    h.run (loud);

    const auto runAndBound = [&h] (int samples, float& lowest)
    {
        auto s = constant (samples, 2.0f);
        h.run (s);
        for (float y : s.left)
            lowest = std::min (lowest, y);
        return s.left.back();
    };

    float lowest = 2.0f;
    h.models.fx.limiter.power = false;
    EXPECT_EQ (runAndBound (4096, lowest), 2.0f) << "off: the input, delayed";
    h.models.fx.limiter.power = true;
    EXPECT_NEAR (runAndBound (8192, lowest), 1.0f, 1.0e-4f) << "on: held at the ceiling";
    EXPECT_GE (lowest, 0.99f);
}
