#include "engine/fx/units/QoRepeatEngine.h"
#include "engine/fx/units/QoTimeFxLimits.h"
#include "engine/fx/units/TimeFxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

// The repeat unit (FxId 40) and the reverse unit (FxId 39), which is the repeat unit with its
// capture stored backwards.

namespace
{
using fxracktest::UnitHarness;

constexpr FxId reverseId = 39, repeatId = 40;
constexpr double rate = 48000.0;
constexpr int shortest = 1024; // samples captured by the shortest repeat (5 ms) at 48 kHz
constexpr int pass = 240;      // samples a 5 ms pass lasts at play speed 1

/** A repeat or reverse unit at 48 kHz with its shortest repeat, play speed 1, fully wet. */
struct RepeatRig
{
    explicit RepeatRig (FxId id) : h (id, rate)
    {
        record = id == reverseId ? &h.models.fx.reverse : &h.models.fx.rpt;
        record->time.value = 0.0f;
        record->playSpeed.value = 0.5f;
    }

    template <typename Input>
    std::vector<float> run (int length, int blockSize, Input input) { return timefxtest::run (h, length, blockSize, input); }

    UnitHarness h;
    ReverseData* record = nullptr;
};

/** Least-squares slope of x over [from, to). */
float slope (const std::vector<float>& x, int from, int to)
{
    const auto n = (double) (to - from);
    const auto meanI = (from + to - 1) / 2.0;
    double meanX = 0.0;
    for (int i = from; i < to; ++i)
        meanX += x[(size_t) i];
    meanX /= n;
    double num = 0.0, den = 0.0;
    for (int i = from; i < to; ++i)
    {
        num += (i - meanI) * (x[(size_t) i] - meanX);
        den += (i - meanI) * (i - meanI);
    }
    return (float) (num / den);
}

float rms (const std::vector<float>& x, int from, int length)
{
    double sum = 0.0;
    for (int i = from; i < from + length; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return (float) std::sqrt (sum / length);
}
} // namespace

TEST (QoRepeatEngine, RepeatLengthFollowsTheTempoBound)
{
    EXPECT_FLOAT_EQ (qoTimeFx::maxSecondsAt (120.0f), 5.0f);
    EXPECT_FLOAT_EQ (qoTimeFx::maxSecondsAt (240.0f), 3.0f);
    EXPECT_FLOAT_EQ (qoTimeFx::maxSecondsAt (500.0f), 2.0f);
    EXPECT_FLOAT_EQ (qoTimeFx::maxSecondsAt (0.0f), 5.0f);

    // Synced: one bar at 120 bpm is 2 s; indices past a bar behave as a bar.
    UnitHarness h (repeatId, rate);
    auto& unit = static_cast<QoRepeatEngine&> (*h.unit);
    auto& record = h.models.fx.rpt;
    record.syncOn = true;
    for (const auto& [index, seconds] : { std::pair { 7.0f, 2.0f }, { 9.0f, 2.0f }, { 5.0f, 0.5f }, { 0.0f, 1.875f / 120.0f } })
    {
        record.syncDivision.value = index;
        EXPECT_NEAR (unit.calcRecLeng (256), seconds, 1.0e-5f) << index;
    }
}

TEST (QoRepeatEngine, ShortestRepeatCapturesTenTwentyFourSamplesAndLoopsThemEveryFiveMilliseconds)
{
    RepeatRig rig (repeatId);
    rig.record->trigger.value = 1.0f;

    // A rising ramp over the capture: a loop holding all 1024 samples spans 0 .. 1023/1024.
    const auto out = rig.run (20000, 300, [] (int i) { return (float) (i % 4096) / (float) shortest; });

    // Past the loop filters' settling, each pass repeats the one before, and not half of it.
    const auto steady = 18000;
    const auto differenceAfter = [&out, steady] (int lag)
    {
        std::vector<float> d ((size_t) pass);
        for (int i = 0; i < pass; ++i)
            d[(size_t) i] = out[(size_t) (steady + i + lag)] - out[(size_t) (steady + i)];
        return rms (d, 0, pass);
    };
    EXPECT_LT (differenceAfter (pass), 0.01f);
    EXPECT_GT (differenceAfter (pass / 2), 0.2f);

    // The ramp, as a windowed pass reads it, spans most of 0 .. 1; a loop of fewer samples than
    // the 1024 captured (say the 240 a pass lasts) would span less than a quarter of it.
    const auto [low, high] = std::minmax_element (out.begin() + steady, out.begin() + steady + pass);
    EXPECT_GT (*high - *low, 0.6f);
    EXPECT_GT (slope (out, steady + 1, steady + pass - 1), 0.0f) << "playback runs forward over the ramp";
}

TEST (QoRepeatEngine, ReleaseBeforeTheCaptureCompletesLeavesTheLiveInput)
{
    for (const auto id : { repeatId, reverseId })
    {
        SCOPED_TRACE (id);
        RepeatRig rig (id);
        const auto input = [] (int i) { return std::sin (0.05f * (float) i); };

        rig.record->trigger.value = 1.0f;
        auto held = rig.run (512, 256, input);
        rig.record->trigger.value = 0.0f;
        auto after = rig.run (4096, 256, [&] (int i) { return input (i + 512); });
        held.insert (held.end(), after.begin(), after.end());

        for (size_t i = 0; i < held.size(); ++i)
            ASSERT_NEAR (held[i], input ((int) i), 1.0e-5f) << i;
    }
}

TEST (QoRepeatEngine, SecondGateCapturesAfreshAndCrossfadesOverFiftyMilliseconds)
{
    constexpr int blockSize = 256, fade = 2400;
    RepeatRig rig (repeatId);
    auto& seq = rig.h.models.seq;
    seq.power = true;
    rig.record->ctrlSeqTrack = 1;

    // A 1 kHz loop from the first gate; silence is captured from the second gate at block 40,
    // over four blocks. The crossfade starts with the block that completes the capture.
    constexpr int secondGate = 40, blocks = 80;
    constexpr int completes = (secondGate + shortest / blockSize - 1) * blockSize;
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        seq.trackGates[0] = { true, b == 0 || b == secondGate ? 0 : -1 };
        const auto block = rig.run (blockSize, blockSize, [b] (int i)
                                    { return b < secondGate ? std::sin (0.1309f * (float) (b * blockSize + i)) : 0.0f; });
        out.insert (out.end(), block.begin(), block.end());
    }

    // The old loop keeps sounding at full level until the new capture completes, then fades
    // linearly to the new (silent) loop over 2400 samples.
    const auto full = rms (out, completes - 3 * pass, pass);
    ASSERT_GT (full, 0.1f);
    EXPECT_NEAR (rms (out, completes - pass, pass) / full, 1.0f, 0.02f);
    for (int m = 0; m < fade / pass; ++m)
    {
        double expected = 0.0;
        for (int t = m * pass; t < (m + 1) * pass; ++t)
            expected += std::pow (1.0 - (t + 1.0) / fade, 2.0);
        EXPECT_NEAR (rms (out, completes + m * pass, pass) / full, std::sqrt (expected / pass), 0.03) << m;
    }
    EXPECT_LT (fxracktest::peak (out, completes + fade + 2000, blocks * blockSize), 1.0e-3f * full);
}

TEST (QoReverseEngine, RisingRampPlaysFallingFadedInOverItsFirst128Samples)
{
    RepeatRig reverse (reverseId), forward (repeatId);
    reverse.record->trigger.value = forward.record->trigger.value = 1.0f;
    const auto ramp = [] (int i) { return (float) (i % 4096) / (float) shortest; };
    const auto out = reverse.run (12000, 300, ramp);
    const auto ahead = forward.run (12000, 300, ramp);

    // Passes start where the phase wraps: 1024 + k · 240 (the capture completes at 1024).
    const auto start = shortest + 36 * pass - 1;

    // Between the window's edges the reversed loop falls as fast as the forward one rises.
    const auto falling = slope (out, start + 48, start + 192);
    const auto rising = slope (ahead, start + 48, start + 192);
    EXPECT_LT (falling, 0.0f);
    EXPECT_NEAR (falling, -rising, 0.15f * rising);
    EXPECT_NEAR (rising, 1.0f / pass, 0.3f / pass);

    // It starts from the last captured sample, faded in: 128 capture samples are 30 output
    // samples, over which the pass rises by nearly the whole ramp.
    EXPECT_GT (out[(size_t) (start + 34)] - out[(size_t) (start + 1)], 0.5f);
    EXPECT_LT (out[(size_t) (start + 1)], out[(size_t) (start + 15)]);
    EXPECT_LT (out[(size_t) (start + 15)], out[(size_t) (start + 30)]);
}
