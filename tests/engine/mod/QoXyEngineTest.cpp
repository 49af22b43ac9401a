/*
 * Runs the X/Y pad engine in a rig and reads the samples it leaves in its pair of output channels,
 * where a pad position of 0..1 comes out lowered by 0.5. A changed position is reached by a glide,
 * so both tests run two blocks of 512 samples before they rely on a settled value.
 */
#include "ModEngineRig.h"

#include <gtest/gtest.h>

using modenginetest::assign;
using modenginetest::ModEngineRig;

TEST (XyEngine, WritesItsPairOfChannelsCentredOnThePad)
{
    struct Case
    {
        const char* what;
        float x, y, xSource; // xSource: the X control's first assignment at depth 1 (0: none)
        float xOut, yOut;
    };
    const Case cases[] = {
        { "the centre", 0.5f, 0.5f, 0.0f, 0.0f, 0.0f },
        { "three quarters right, a quarter up", 0.75f, 0.25f, 0.0f, 0.25f, -0.25f },
        { "the corner", 0.0f, 1.0f, 0.0f, -0.5f, 0.5f },
        { "modulation moves X, within the pad", 0.5f, 0.5f, 0.7f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ModEngineRig rig (17); // unit 1: X on channel 18, Y on 19
        for (const auto ch : { 16, 17, 20 })
            rig.fillChannel (ch, 0.3f);
        auto& pad = rig.mod.xy[1];
        pad.x.value = c.x;
        pad.y.value = c.y;
        if (c.xSource != 0.0f)
        {
            rig.fillChannel (5, c.xSource);
            // The sum 0.5 + 0.7 = 1.2 lies beyond the pad, so X is held at its top and comes out
            // as 0.5.
            assign (pad.x, 6, 1.0f);
        }

        rig.runBlock (512);
        rig.runBlock (512);
        EXPECT_NEAR (rig.sample (18, 511), c.xOut, 1.0e-6f);
        EXPECT_NEAR (rig.sample (19, 511), c.yOut, 1.0e-6f);
        EXPECT_NEAR (pad.dispX.load(), c.xOut + 0.5f, 1.0e-6f) << "the panel shows 0..1";
        EXPECT_NEAR (pad.dispY.load(), c.yOut + 0.5f, 1.0e-6f);
        for (const auto ch : { 16, 17, 20 })
            EXPECT_EQ (rig.sample (ch, 0), 0.3f) << "channel " << ch << " belongs to another unit";

        // Power off takes effect without a glide: X has to be zero from the first sample of the
        // next block.
        pad.power = false;
        rig.runBlock (512);
        EXPECT_EQ (rig.sample (18, 0), 0.0f);
        EXPECT_EQ (rig.sample (19, 511), 0.0f);
    }
}

TEST (XyEngine, MovesGlideOver512SamplesOrProportionallyFewerBelow8kHz)
{
    // At 4 kHz the glide shrinks to 512 x 4000 / 8000 = 256 steps.
    for (const auto& [rate, steps] : { std::pair { 48000.0, 512 }, { 44100.0, 512 }, { 4000.0, 256 } })
    {
        SCOPED_TRACE (rate);
        ModEngineRig rig (16, rate);
        // Settles the output at 0 first, so that the recording starts with the first step of the
        // move.
        rig.runBlock (512);
        rig.runBlock (512);
        rig.mod.xy[0].x.value = 1.0f;
        rig.watch (16);
        rig.run (1024, 512);
        const auto& out = rig.output();

        // From 0 to 0.5 (the top, 0.9999999, halved) in `steps` equal steps.
        for (const auto k : { 0, steps / 2 - 1, steps - 2 })
            EXPECT_NEAR (out[(size_t) k], 0.5 * (k + 1) / steps, 1.0e-5) << k;
        EXPECT_NEAR (out[(size_t) steps - 1], 0.5f, 1.0e-6f);
        // Exact equality: the last step lands on the final value itself, and no later step
        // follows.
        EXPECT_EQ (out[(size_t) steps - 1], out.back());
    }
}
