#include "engine/fx/units/DelayTestSupport.h"
#include "engine/fx/units/QoModDlEngine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
using delaytest::DelayHarness;
using fxracktest::StereoSignal;

constexpr FxId modulatedDelay = 4;

/** The delay in samples seen by a train of impulses sent every `spacing` samples for a second,
    one value per impulse, from the position of its echo on the left. */
std::vector<double> delaysOfImpulseTrain (DelayHarness& h, int spacing, double baseSamples)
{
    const auto length = 48000 + (int) baseSamples + 2000;
    StereoSignal signal (length);
    for (int i = 0; i < 48000; i += spacing)
        signal.left[(size_t) i] = signal.right[(size_t) i] = 1.0f;
    h.run (signal);

    std::vector<double> delays;
    for (int i = 0; i < 48000; i += spacing)
    {
        const auto centre = (int) std::lround (i + baseSamples);
        delays.push_back (delaytest::echoCentre (signal.left, centre - spacing / 2, centre + spacing / 2) - i);
    }
    return delays;
}
} // namespace

TEST (QoModDlEngine, TimesAreHeldToOneSecondPlusTheSweepSpan)
{
    // Depth and rate at 0: the LFO wobbles the delay by at most ±0.03 ms around the time
    // plus 6.5 ms. The left time stays within 30 ms..1 s, also when synced; the right one may
    // reach 4/3 of it.
    struct Case
    {
        const char* name;
        bool sync;
        float time, offset;
        double leftMs, rightMs;
    };
    const Case cases[] = {
        { "free, knob 1", false, 1.0f, 0.5f, 1006.5, 1006.5 },
        { "free, knob 0", false, 0.0f, 0.5f, 36.63, 36.63 },
        { "synced 1/1 at 120 bpm is cut to 1 s", true, 7.0f, 0.5f, 1006.5, 1006.5 },
        { "offset 1", false, 1.0f, 1.0f, 1006.5, 1339.8333 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DelayHarness h (modulatedDelay);
        h.models.fx.modDl.modDepth.value = 0.0f;
        h.models.fx.modDl.modRate.value = 0.0f;
        h.record.syncOn = c.sync;
        h.record.clockType = 0;
        (c.sync ? h.record.syncDivision : h.record.time).value = c.time;
        h.record.lrOffset.value = c.offset;
        h.unit->reset();

        const auto out = h.impulse ((int) (c.rightMs * 48.0) + 2000);
        EXPECT_NEAR (delaytest::echoCentre (out.left, 100, (int) out.left.size()), c.leftMs * 48.0, 2.0);
        EXPECT_NEAR (delaytest::echoCentre (out.right, 100, (int) out.right.size()), c.rightMs * 48.0, 2.0);
    }
}

TEST (QoModDlEngine, TheLfoSweepsTheDelayAtItsRateAndDepth)
{
    // Rate knob 1 is 20 Hz; depth knob 0.25 (0.01 + 0.98 · 0.25) swings the delay by
    // ±6.5 · 0.255 / 2 ms around 62.5 ms + 6.5 ms. Impulses every 5 ms sample the delay 200
    // times a second: it crosses its mean 40 times and spans 2 · 39.8 samples.
    DelayHarness h (modulatedDelay);
    auto& d = h.models.fx.modDl;
    d.modRate.value = 1.0f;
    d.modDepth.value = 0.25f;
    h.record.syncOn = true;
    h.record.syncDivision.value = 2.0f; // a 1/32 note at 120 bpm: 62.5 ms
    h.record.clockType = 0;
    h.unit->reset();

    const auto delays = delaysOfImpulseTrain (h, 240, (62.5 + 6.5) * 48.0);
    double mean = 0.0;
    for (auto v : delays)
        mean += v;
    mean /= (double) delays.size();

    int crossings = 0;
    for (size_t i = 1; i < delays.size(); ++i)
        crossings += (delays[i - 1] - mean) * (delays[i] - mean) < 0.0 ? 1 : 0;
    const auto [low, high] = std::minmax_element (delays.begin(), delays.end());

    EXPECT_NEAR (mean, (62.5 + 6.5) * 48.0, 3.0);
    EXPECT_NEAR (crossings, 40, 2);
    EXPECT_NEAR (*high - *low, 2.0 * 6.5 * 0.255 * 0.5 * 48.0, 4.0);
}

TEST (QoModDlEngine, AResetAtANewTempoAsksForItsLineWithoutAllocating)
{
    DelayHarness h (modulatedDelay);
    StereoSignal block (512);
    {
        qotest::AllocationCounter allocations;
        h.models.fx.setHostBpm (10.0f);
        h.unit->reset();
        h.run (block);
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_TRUE (h.unit->syncOwnParts());
    {
        qotest::AllocationCounter allocations;
        h.run (block);
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    // 54 s at 10 bpm, a tenth of a second to spare and the ring's 128 extra samples.
    EXPECT_EQ (dynamic_cast<QoModDlEngine&> (*h.unit).getCore().getMaxDelaySamples(), 54.1f * 48000.0f + 128.0f);
}
