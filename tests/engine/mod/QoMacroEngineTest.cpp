/*
 * Runs one macro unit at a time and checks which rack channels it writes and with what values.
 * Macro m, counted from 0, belongs to channel 40 + m, and the settings for a whole group, its
 * shown count and gate track, are placed on the group's first macro. The channels start at a
 * marker value, so one that was left alone can be told from one written with 0.
 */
#include "ModEngineRig.h"

#include <gtest/gtest.h>

#include <utility>

using modenginetest::ModEngineRig;

namespace
{
// Differs from the button outputs tested here, 0, 1 and ±0.5, so a written channel cannot pass for
// an untouched one.
constexpr float untouched = 0.3f;

/** The macro unit of ModId 40 (macros 1..4) or 41 (5..8), its channels marked as untouched. */
struct MacroRig : ModEngineRig
{
    explicit MacroRig (ModId unit, double rate = 48000.0) : ModEngineRig (unit, rate)
    {
        for (int ch = 40; ch < 48; ++ch)
            fillChannel (ch, untouched);
    }

    MacroData& macro (int m) { return mod.macros[(size_t) m]; }
};
} // namespace

// A shown count of n writes n + 1 channels, limited to 0 to 4: 1 gives channels 44 and 45, 9 gives
// all four of the group, and −1 gives none.
TEST (MacroEngine, WritesTheShownMacrosOfItsGroup)
{
    struct Case
    {
        ModId id;
        int shownCount;
        std::pair<int, int> written; // channels [first, last)
    };
    const Case cases[] = {
        { 41, 1, { 44, 46 } },   // macros 5 and 6; 7 and 8 keep what the rack held
        { 40, 3, { 40, 44 } },
        { 40, 9, { 40, 44 } },   // never more than the group's four
        { 41, -1, { 44, 44 } },  // nothing
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id * 100 + c.shownCount);
        MacroRig rig (c.id);
        // Index of the group's first macro, 4 for unit 41. Only this macro gets the shown count,
        // while all four are switched on, so the count alone decides what is written.
        const auto first = 4 * (c.id - 40);
        rig.macro (first).shownCount = c.shownCount;
        for (int m = first; m < first + 4; ++m)
        {
            rig.macro (m).mode = 1;
            rig.macro (m).button.value = 1.0f;
        }
        rig.runBlock (256);

        for (int ch = 40; ch < 48; ++ch)
        {
            const auto written = ch >= c.written.first && ch < c.written.second;
            EXPECT_EQ (rig.sample (ch, 255), written ? 1.0f : untouched) << "channel " << ch;
        }
    }
}

// Bipolar mode subtracts 0.5, so a knob at 0.25 gives −0.25 and a button gives −0.5 or 0.5. A
// macro that is off writes 0, whereas an unknown mode writes nothing and the marker stays.
TEST (MacroEngine, KnobsButtonsAndTheirModes)
{
    struct Case
    {
        const char* what;
        int mode;
        float value;
        bool bipolar, on;
        float expected;
    };
    const Case cases[] = {
        { "knob", 0, 0.25f, false, true, 0.25f },
        { "bipolar knob", 0, 0.25f, true, true, -0.25f },
        { "knob at its top", 0, 1.0f, false, true, 0.9999999f },
        { "button below its threshold", 1, 0.49f, false, true, 0.0f },
        { "button at its threshold", 1, 0.5f, false, true, 1.0f },
        { "bipolar button off", 1, 0.49f, true, true, -0.5f },
        { "bipolar button on", 1, 0.5f, true, true, 0.5f },
        { "macro off", 1, 1.0f, false, false, 0.0f },
        { "another mode leaves the channel alone", 2, 1.0f, false, true, untouched },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MacroRig rig (40);
        auto& m = rig.macro (0);
        m.mode = c.mode;
        (c.mode == 0 ? m.knob : m.button).value = c.value;
        m.bipolar = c.bipolar;
        m.on = c.on;
        // The first block takes up the knob's 512-sample glide, so the second one is read at its
        // settled value.
        rig.runBlock (512);
        rig.runBlock (512);
        EXPECT_FLOAT_EQ (rig.sample (40, 511), c.expected);
    }
}

// Below 8 kHz the glide shrinks with the rate: 512 × 4000 / 8000 = 256 samples.
TEST (MacroEngine, KnobGlidesOver512SamplesOrProportionallyFewerBelow8kHz)
{
    for (const auto& [rate, steps] : { std::pair { 44100.0, 512 }, { 48000.0, 512 }, { 4000.0, 256 } })
    {
        SCOPED_TRACE (rate);
        MacroRig rig (40, rate);
        // Settles the knob at 0 before it is turned, so that the glide starts on the first watched
        // sample.
        rig.runBlock (512);
        rig.macro (0).knob.value = 1.0f;
        rig.watch (40);
        rig.run (1024, 512);
        const auto& out = rig.output();

        // The glide lands on its goal at index steps − 1, not a sample sooner, and passes the
        // middle at steps / 2 − 1.
        EXPECT_LT (out[(size_t) steps - 2], 0.9999999f);
        EXPECT_FLOAT_EQ (out[(size_t) steps - 1], 0.9999999f);
        EXPECT_NEAR (out[(size_t) steps / 2 - 1], 0.5f, 1.0e-5f);
    }
}

TEST (MacroEngine, TheGroupTrackGatesEveryWrittenChannelWithOneGainCurve)
{
    MacroRig rig (40);
    rig.macro (0).shownCount = 3;
    // Track numbers count from 1, so 3 reads trackGates[2]. Set on the first macro, it gates the
    // whole group.
    rig.macro (0).gateTrack = 3;
    for (int m = 0; m < 2; ++m)
    {
        rig.macro (m).mode = 1;
        rig.macro (m).button.value = 1.0f;
    }
    rig.macro (2).mode = 2; // not written, so not gated
    rig.macro (3).on = false;

    rig.seq.power = true;
    rig.seq.trackGates[2].store ({ true, 0 });
    for (int b = 0; b < 4; ++b)
        rig.runBlock (512); // the gate opens from 0 over 10 ms

    // The second value is the sample within the block at which the gate closes.
    rig.seq.trackGates[2].store ({ false, 100 });
    rig.runBlock (512);

    // Sample 100 is the first to fall, to 1 − 1 / 480. Sample 511 is at 1 − 412 / 480 = 0.142, so
    // the block ends before the ramp reaches 0 and the formula needs no lower limit.
    for (int i = 0; i < 512; ++i)
    {
        // Before the offset untouched, then one 480-sample ramp from 1 down.
        const auto gain = i < 100 ? 1.0f : 1.0f - (float) (i - 99) / 480.0f;
        ASSERT_NEAR (rig.sample (40, i), gain, 1.0e-5f) << i;
        // Compared exactly: both channels must get the same gain at each sample, which a ramp
        // advanced once per channel would not give.
        ASSERT_EQ (rig.sample (41, i), rig.sample (40, i)) << i;
        ASSERT_EQ (rig.sample (42, i), untouched);
        ASSERT_EQ (rig.sample (43, i), 0.0f);
    }
}
