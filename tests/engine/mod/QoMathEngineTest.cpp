/*
 * Feeds constant channels into a math unit and compares its output with results worked out by
 * hand. Unit n takes its settings from math[n] and writes channel 52 + n. Source numbers are
 * channel numbers plus one, with 0 for none, so 41 in the table reads channel 40.
 */
#include "ModEngineRig.h"

#include <gtest/gtest.h>

using modenginetest::ModEngineRig;

// The clip comes after the last join: (0.4 + 0.9) × 0.5 = 0.65, where clipping 1.3 to 1 first
// would give 0.5. A missing source is skipped rather than read as 0, so multiplying by it leaves
// 0.4.
TEST (MathEngine, JoinsItsSourcesLeftToRightClipsAndScales)
{
    // The values are the operator numbers stored in op2 and op3, so their order must stay.
    enum { add, subtract, multiply };

    struct Case
    {
        const char* what;
        // op2 joins the second source to the first, and op3 joins the third to that result.
        int source1, source2, source3, op2, op3;
        float level1, level2, level3, level, expected;
    };
    // Channels: 0 at 0.4 (LFO 1), 40 at 0.5 (macro 1), 1 at 0.9, 2 at 0.8, 3 at −0.3, 55 at 0.7.
    const Case cases[] = {
        { "0.4 × 0.5", 1, 41, 0, multiply, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.2f },
        { "equal sources subtracted", 1, 1, 0, subtract, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f },
        { "three large sources clip at 1", 2, 3, 2, add, add, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
        { "each source scaled by its level", 1, 4, 0, add, add, 0.5f, 2.0f, 1.0f, 1.0f, -0.4f },
        { "clip at -1", 4, 0, 0, add, add, 5.0f, 1.0f, 1.0f, 1.0f, -1.0f },
        { "no sources", 0, 0, 0, add, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f },
        { "a second source joins nothing", 0, 1, 0, add, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.4f },
        { "an unknown operator leaves the result", 1, 41, 0, 5, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.4f },
        { "the third source joins the result", 1, 2, 41, add, multiply, 1.0f, 1.0f, 1.0f, 1.0f, 0.65f },
        { "source 56 is the last channel", 56, 0, 0, add, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.7f },
        { "a number naming no channel is no source", 57, 0, 0, add, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f },
        { "nor as a later source", 1, 200, 0, multiply, add, 1.0f, 1.0f, 1.0f, 1.0f, 0.4f },
        { "output level below 1 scales", 1, 0, 0, add, add, 1.0f, 1.0f, 1.0f, 0.5f, 0.2f },
        { "output level 1 or more does not", 1, 0, 0, add, add, 1.0f, 1.0f, 1.0f, 1.5f, 0.4f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ModEngineRig rig (53); // unit 1 writes channel 53
        for (const auto& [ch, v] : { std::pair { 0, 0.4f }, { 40, 0.5f }, { 1, 0.9f }, { 2, 0.8f }, { 3, -0.3f }, { 55, 0.7f } })
            rig.fillChannel (ch, v);
        auto& m = rig.mod.math[1];
        m.source1 = c.source1;
        m.source2 = c.source2;
        m.source3 = c.source3;
        m.op2 = c.op2;
        m.op3 = c.op3;
        m.level1 = c.level1;
        m.level2 = c.level2;
        m.level3 = c.level3;
        m.level.value = c.level;

        rig.runBlock (256);
        // Both ends of the block are read, since a constant input must give the full result from
        // the first sample on.
        EXPECT_FLOAT_EQ (rig.sample (53, 0), c.expected);
        EXPECT_FLOAT_EQ (rig.sample (53, 255), c.expected);
    }
}

TEST (MathEngine, SmoothingIsTheModulatorsOnePoleAndPowerOffIsSilence)
{
    ModEngineRig rig (52);
    rig.fillChannel (0, 1.0f);
    auto& m = rig.mod.math[0];
    m.source1 = 1;
    m.smooth.value = 0.5f;

    rig.watch (52);
    rig.run (4800, 480);
    const auto& out = rig.output();
    // Sample 479 ends the first 480-sample block and 4799 the tenth, so the filter has to carry
    // its state from block to block.
    for (const auto k : { 0, 479, 4799 })
        EXPECT_NEAR (out[(size_t) k], modenginetest::smoothedStep (0.5, k), 1.0e-3) << k;

    // The output was near 1 with smoothing on, yet it must be 0 at the very next sample, with no
    // decay.
    m.power = false;
    rig.runBlock (480);
    EXPECT_EQ (rig.sample (52, 0), 0.0f);
    EXPECT_EQ (rig.sample (52, 479), 0.0f);
}
