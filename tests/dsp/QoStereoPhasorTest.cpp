/*
 * Checks the phase ramps that QoStereoPhasor writes into a block against values worked out from
 * its increment, offsets and starting phase. Channel 0 carries the running phase plus the start
 * offset, and in a stereo block channel 1 adds the stereo offset to that, both wrapped to stay
 * below 1. The tests build their phasor at rest through one helper; some then set a phase or start
 * a glide before they call process.
 */
#include "dsp/QoStereoPhasor.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
using qotest::TestBlock;

// Current and target values are set together, so nothing glides unless a test starts a glide
// itself afterwards.
QoStereoPhasor makeStereoPhasor (float inc, float stereoOffset = 0.0f, float startOffset = 0.0f)
{
    QoStereoPhasor p;
    p.increment.setCurrentAndTargetValue (inc);
    p.stereoOffset.setCurrentAndTargetValue (stereoOffset);
    p.phaseOffsetSmoothed.setCurrentAndTargetValue (startOffset);
    return p;
}
} // namespace

TEST (QoStereoPhasor, ZeroStereoOffsetCopiesChannelZero)
{
    auto p = makeStereoPhasor (0.07f);
    // The phase advances before it is written: 0.9 + 0.07 gives 0.97 for the first sample, then
    // 1.04 wraps to 0.04.
    p.phase = 0.9f;
    TestBlock out (2, 67, -1.0f);
    auto block = out.block();
    p.process (block, 67);

    EXPECT_EQ (out.samples (1), out.samples (0));
    EXPECT_NEAR (out.channel (0)[0], 0.97f, 1.0e-6f);
    EXPECT_NEAR (out.channel (0)[1], 0.04f, 1.0e-6f);
}

TEST (QoStereoPhasor, OffsetsShiftTheChannelsAroundTheCircle)
{
    struct Case
    {
        const char* name;
        float stereoOffset, startOffset;
    };

    const Case cases[] = {
        { "stereo offset only", 0.25f, 0.0f },
        { "start offset only", 0.0f, 0.4f },
        { "both", 0.75f, 0.6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = makeStereoPhasor (0.013f, c.stereoOffset, c.startOffset);
        TestBlock out (2, 203);
        auto block = out.block();
        p.process (block, 203);

        for (int k = 0; k < 203; ++k)
        {
            // Sample k has advanced k + 1 times. This ramp is not wrapped (it ends at 203 × 0.013
            // = 2.639), hence the comparison by distance around the circle.
            const auto ramp = (k + 1) * 0.013;
            ASSERT_LT (qotest::phaseDistance (out.channel (0)[k], ramp + c.startOffset), 1.0e-5) << k;
            ASSERT_LT (qotest::phaseDistance (out.channel (1)[k], ramp + c.startOffset + c.stereoOffset), 1.0e-5) << k;
            // A distance around the circle cannot tell 0 from 1, so the range needs its own check.
            ASSERT_GE (out.channel (1)[k], 0.0f);
            ASSERT_LT (out.channel (1)[k], 1.0f);
        }

        EXPECT_NEAR (p.phase, std::fmod (203 * 0.013, 1.0), 1.0e-4) << "offsets never move the running phase";
    }
}

TEST (QoStereoPhasor, StereoOffsetGlidesSampleBySample)
{
    auto p = makeStereoPhasor (0.0f);
    // The glide length has to be set before the target: 0.2 over 4 steps adds 0.05 per sample, and
    // the first sample already has one step (0.5 + 0.05).
    p.stereoOffset.reset (4);
    p.stereoOffset.setTargetValue (0.2f);
    p.phase = 0.5f;

    TestBlock out (2, 6);
    auto block = out.block();
    p.process (block, 6);

    const float expected[] = { 0.55f, 0.6f, 0.65f, 0.7f, 0.7f, 0.7f };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ (out.channel (0)[i], 0.5f);
        EXPECT_NEAR (out.channel (1)[i], expected[i], 1.0e-6f) << i;
    }
}

TEST (QoStereoPhasor, MonoAndWiderBlocksGetChannelZeroOnly)
{
    for (int channels : { 1, 3 })
    {
        auto p = makeStereoPhasor (0.1f, 0.5f);
        // No phase is negative, so a -1 still there afterwards marks a channel that was not
        // written.
        TestBlock out (channels, 8, -1.0f);
        auto block = out.block();
        p.process (block, 8);

        EXPECT_NEAR (out.channel (0)[7], 0.8f, 1.0e-6f);
        for (int c = 1; c < channels; ++c)
            EXPECT_EQ (out.channel (c)[0], -1.0f) << "channel " << c << " of " << channels;
    }
}

TEST (QoStereoPhasor, RampingIncrementTakesTheScalarPath)
{
    auto p = makeStereoPhasor (0.0f);
    p.increment.reset (2);
    p.increment.setTargetValue (0.4f);
    TestBlock out (2, 4);
    auto block = out.block();
    p.process (block, 4);

    // The increment takes the values 0.2, 0.4, 0.4, 0.4, so the third sum reaches 1.0 and must
    // wrap to 0, not stay just below 1.
    const float expected[] = { 0.2f, 0.6f, 0.0f, 0.4f };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (out.channel (0)[i], expected[i], 1.0e-6f) << i;
    EXPECT_EQ (out.samples (1), out.samples (0));
}

TEST (QoStereoPhasor, ProcessAllocatesNothing)
{
    TestBlock out (2, 512);
    auto block = out.block();
    auto p = makeStereoPhasor (0.01f, 0.3f, 0.2f);
    // The 64-step ramp ends inside the first block, so the two calls cover both a moving and a
    // settled increment.
    p.increment.reset (64);
    p.increment.setTargetValue (0.02f);

    qotest::AllocationCounter counter;
    p.process (block, 512);
    p.process (block, 512);
    EXPECT_EQ (counter.getCount(), 0u);
}
