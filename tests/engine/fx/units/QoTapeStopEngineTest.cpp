#include "engine/fx/units/QoTapeStopEngine.h"
#include "engine/fx/units/TimeFxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using fxracktest::UnitHarness;

constexpr FxId tapeStopId = 38;
constexpr double rate = 48000.0;
constexpr int stopLength = 48000; // T = 1 s: a half note at 120 bpm

/** A tape stop at 48 kHz and 120 bpm, synced to a half note (T = 1 s). */
struct TapeStopRig
{
    TapeStopRig()
    {
        record.syncOn = true;
        record.syncDivision.value = 5.0f;
    }

    template <typename Input>
    std::vector<float> run (int length, int blockSize, Input input) { return timefxtest::run (h, length, blockSize, input); }

    QoTapeStopEngine& unit() { return static_cast<QoTapeStopEngine&> (*h.unit); }

    UnitHarness h { tapeStopId, rate };
    TapeStopData& record = h.models.fx.tapeStop;
};

/** The level of the stop at output sample i: 1 until the curve (t / T)² passes 0.9, then
    falling linearly in the curve to 0 at T. */
float stopLevel (int i)
{
    const auto k = std::pow ((float) (i + 1) / (float) stopLength, 2.0f);
    return k <= 0.9f ? 1.0f : 1.0f - (k - 0.9f) / 0.1f;
}
} // namespace

TEST (QoTapeStopEngine, OneSecondStopFadesOverItsLastTenthOfTheCurveAndHoldsSilentWhileHeld)
{
    TapeStopRig rig;
    rig.record.trigger.value = 1.0f;
    const auto out = rig.run (60000, 256, [] (int) { return 1.0f; });

    // Level falls from where (t / T)² = 0.9, that is sample 45537 counted from 1, and the
    // output is silent from sample 48000 on.
    EXPECT_NEAR (out[45500], 1.0f, 1.0e-4f);
    const auto firstBelow = (int) (std::find_if (out.begin() + 40000, out.end(), [] (float x) { return x < 0.9999f; }) - out.begin());
    EXPECT_NEAR (firstBelow, 45537, 6);
    for (const auto i : { 46000, 46800, 47500, 47900 })
        EXPECT_NEAR (out[(size_t) i], stopLevel (i), 2.0e-3f) << i;
    EXPECT_LT (fxracktest::peak (out, 48000, 60000), 1.0e-6f);

    // Held past the end, the tape stands; released, the mixer glides back to the input.
    EXPECT_NEAR (rig.unit().getStopDelaySamples(), 24000.0f, 1.0f);
    rig.record.trigger.value = 0.0f;
    const auto released = rig.run (4800, 256, [] (int) { return 1.0f; });
    EXPECT_NEAR (released.back(), 1.0f, 1.0e-5f);
}

TEST (QoTapeStopEngine, ReadPointDeceleratesLinearlyToAStandstill)
{
    // With a rising ramp as input the output shows the read point: t − t² / (2T) seconds.
    TapeStopRig rig;
    rig.record.trigger.value = 1.0f;
    const auto out = rig.run (45000, 256, [] (int i) { return (float) i; });

    for (const auto i : { 12000, 24000, 36000, 44000 })
    {
        const auto t = (double) (i + 1) / rate;
        const auto readPoint = i - t * t / 2.0 * rate;
        EXPECT_NEAR (out[(size_t) i], readPoint, 3.0) << i;
    }
}

TEST (QoTapeStopEngine, SequencedGateDuringAStopDropsToDryAndRearmsAfterFiftyMilliseconds)
{
    // A 1/64 note at 120 bpm: a 31.25 ms stop. Gate starts at blocks 0 and 40.
    constexpr int blockSize = 256, retrigger = 40 * blockSize, rearm = 2400;
    TapeStopRig rig;
    rig.record.syncDivision.value = 0.0f;
    rig.record.ctrlSeqTrack = 1;
    rig.h.models.seq.power = true;

    std::vector<float> out;
    for (int b = 0; b < 60; ++b)
    {
        rig.h.models.seq.trackGates[0] = { true, b == 0 || b == 40 ? 0 : -1 };
        const auto block = rig.run (blockSize, blockSize, [] (int) { return 1.0f; });
        out.insert (out.end(), block.begin(), block.end());
    }

    EXPECT_LT (fxracktest::peak (out, 6000, retrigger), 1.0e-6f) << "the first stop holds while the gate stays on";

    // The mixer glides back to the dry input over 2400 samples until the re-arm, which lands on
    // the first block boundary at or past 50 ms less one block (the count drops before each
    // block); the new stop then runs its 1500 samples while the mixer fades to it over 2400.
    const auto rearmed = retrigger + (rearm / blockSize) * blockSize;
    EXPECT_NEAR (out[(size_t) (retrigger + 1199)], 0.5f, 1.0e-3f);
    EXPECT_NEAR (out[(size_t) (rearmed - 1)], (float) (rearmed - retrigger) / (float) rearm, 1.0e-3f);
    const auto below = std::find_if (out.begin() + rearmed, out.end(), [] (float x) { return x < 0.5f; }) - out.begin();
    EXPECT_GE (below, rearmed + 1400);
    EXPECT_LE (below, rearmed + 1600);
    EXPECT_LT (fxracktest::peak (out, rearmed + 2500, (int) out.size()), 1.0e-6f);
}
