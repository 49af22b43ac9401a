#include "engine/fx/units/TimeFxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using fxracktest::UnitHarness;

constexpr FxId envTrigId = 41;
constexpr double rate = 48000.0;

/** An envelope trigger at 48 kHz, 0 dB output, fully wet. */
struct EnvTrigRig
{
    EnvTrigRig()
    {
        record.level.value = 0.5f; // 0 dB
        record.mix.value = 1.0f;
        // Past the mixer's 50 ms ramps from prepare, with no trigger: silence.
        h.runConstant (1.0f, 1.0f, 4096);
    }

    /** Runs `blocks` blocks of constant input 1; returns the left output. */
    std::vector<float> run (int blocks, int blockSize)
    {
        return timefxtest::run (h, blocks * blockSize, blockSize, [] (int) { return 1.0f; });
    }

    UnitHarness h { envTrigId, rate };
    EnvTrigData& record = h.models.fx.envTrig;
};

/** Index of the last sample at or above `level`, or -1. */
int lastAtOrAbove (const std::vector<float>& x, float level)
{
    for (int i = (int) x.size() - 1; i >= 0; --i)
        if (std::abs (x[(size_t) i]) >= level)
            return i;
    return -1;
}
} // namespace

TEST (QoEnvTrigEngine, ManualTriggerAtMinimumKnobsSoundsTenMillisecondsThenFallsSilent)
{
    EnvTrigRig rig;
    rig.record.attack.value = rig.record.hold.value = rig.record.decay.value = 0.0f;
    rig.record.trigger.value = 1.0f;

    const auto out = rig.run (16, 256);

    // The engine takes the trigger and writes it back to 0, so a held button fires once.
    EXPECT_EQ (rig.record.trigger.value, 0.0f);

    // 5 ms attack to full level (240 samples at 48 kHz), no hold, 5 ms decay.
    const auto peakAt = (int) (std::max_element (out.begin(), out.end()) - out.begin());
    EXPECT_NEAR (peakAt, 239, 2);
    EXPECT_NEAR (out[(size_t) peakAt], 1.0f, 1.0e-3f);
    // At the default shape (curve c = 1.9999 E(0.5) + 0.0001) the attack follows
    // (1 + c)(1 − r^(−k / 240)) with r = (1 + c) / c.
    const auto c = 1.9999 * (std::sqrt (20.0) - 1.0) / 19.0 + 0.0001, r = (1.0 + c) / c;
    for (const auto k : { 30, 120, 200 })
        EXPECT_NEAR (out[(size_t) k], (1.0 + c) * (1.0 - std::pow (r, -(k + 1) / 240.0)), 2.0e-3) << k;
    EXPECT_NEAR (lastAtOrAbove (out, 1.0e-6f), 479, 4);
}

TEST (QoEnvTrigEngine, TriggerHeldWhileTheEnvelopeRunsFiresWhenItHasEnded)
{
    EnvTrigRig rig;
    rig.record.attack.value = rig.record.hold.value = rig.record.decay.value = 0.0f;
    rig.record.trigger.value = 1.0f;
    auto first = rig.run (1, 256);
    ASSERT_EQ (rig.record.trigger.value, 0.0f);

    // Pressed again while the first envelope sounds: kept until the envelope is idle.
    rig.record.trigger.value = 1.0f;
    const auto running = rig.run (1, 256);
    EXPECT_EQ (rig.record.trigger.value, 1.0f);
    EXPECT_GT (fxracktest::peak (running, 0, 256), 0.5f);

    const auto next = rig.run (3, 256);
    EXPECT_EQ (rig.record.trigger.value, 0.0f);
    EXPECT_LT (next[0], 0.05f) << "the second envelope rises from silence";
    EXPECT_NEAR (fxracktest::peak (next, 0, 512), 1.0f, 1.0e-3f);
    EXPECT_NEAR (lastAtOrAbove (next, 1.0e-6f), 479, 4);
}

TEST (QoEnvTrigEngine, SequencedGatesAlternateEnvelopesWithFiftyMillisecondCrossfades)
{
    // A 100 ms step (16 steps at 0.625 Hz): attack 1.75 ms, hold 40 ms, decay 80 ms, so each
    // envelope still sounds when the next gate arrives one step later.
    constexpr int step = 4800, blockSize = 240, fade = 2400;
    EnvTrigRig rig;
    auto& seq = rig.h.models.seq;
    seq.power = true;
    seq.clockRateHz = 0.625f;
    seq.blockLengths[0] = 1;
    rig.record.ctrlSeqTrack = 1;
    rig.record.attack.value = 0.0f;
    rig.record.hold.value = 1.0f;
    rig.record.decay.value = 1.0f;

    std::vector<float> out;
    for (int b = 0; b < 3 * step / blockSize; ++b)
    {
        seq.trackGates[0] = { true, b % (step / blockSize) == 0 ? 0 : -1 };
        const auto block = rig.run (1, blockSize);
        out.insert (out.end(), block.begin(), block.end());
    }

    // Envelope A sounds alone after the first gate.
    EXPECT_NEAR (out[1000], 1.0f, 1.0e-3f);

    // At each later gate the envelope that took over holds at full level while the crossfade
    // moves linearly to it over 2400 samples; the released one is gone after 5 ms.
    for (const auto gate : { step, 2 * step })
    {
        SCOPED_TRACE (gate);
        for (const auto t : { 300, 900, 1500, 1900 })
            EXPECT_NEAR (out[(size_t) (gate + t)], (float) t / (float) fade, 3.0e-3f) << t;
    }
}
