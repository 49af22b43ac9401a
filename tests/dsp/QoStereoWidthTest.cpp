/*
 * Checks QoStereoWidth's mid/side scaling, first with the width at rest and then while it glides.
 * Constant inputs are processed in place, so an output sample depends only on the width in force
 * at that sample. For the glides the input is (1, 0), whose right output reveals the current width
 * and with it the number of steps taken. A core that has been prepared but not reset starts its
 * glide from width 0.5.
 */
#include "dsp/QoStereoWidth.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
using qotest::TestBlock;

/** A width core resting at w (the glide jumped). */
QoStereoWidth widthAt (float w)
{
    // The order matters: reset comes last because it makes the width jump to the target set just
    // before. Without it the core would still be gliding from 0.5.
    QoStereoWidth width;
    width.prepare ({ 44100.0, 512, 2 });
    width.setTargetWidth (w);
    width.reset();
    return width;
}

// Refills the first two channels on each call, since processing overwrites them. With one channel
// the right value is ignored, and further channels keep what the caller put there.
void processConstant (QoStereoWidth& width, TestBlock& block, float left, float right, bool bypassed = false)
{
    juce::FloatVectorOperations::fill (block.channel (0), left, block.buffer.getNumSamples());
    if (block.buffer.getNumChannels() > 1)
        juce::FloatVectorOperations::fill (block.channel (1), right, block.buffer.getNumSamples());
    auto view = block.block();
    juce::dsp::ProcessContextReplacing<float> context (view);
    context.isBypassed = bypassed;
    width.process (context);
}

/** Right output for input (1, 0) at width w: (1 − w)·c, c = 1/2 up to w = 1, else 1/(1 + w). */
float rightOfLeftImpulse (float w)
{
    // The two scale factors meet at w = 1, where the result is 0. Above that it turns negative: w
    // = 1.5 gives -0.5 × 0.4 = -0.2.
    return (1.0f - w) * (w <= 1.0f ? 0.5f : 1.0f / (1.0f + w));
}
} // namespace

TEST (QoStereoWidth, MidSideScalingAtRest)
{
    struct Case
    {
        const char* name;
        float w, left, right, expectedLeft, expectedRight;
    };
    // Worked for width 2, where c = 1/3: left is 0.6 - 0.3/3 = 0.5 and right is 0.3 - 0.6/3 = 0.1.
    const Case cases[] = {
        { "width 1 is transparent", 1.0f, 0.3f, -0.7f, 0.3f, -0.7f },
        { "width 0 folds to mono", 0.0f, 0.3f, -0.7f, -0.2f, -0.2f },
        { "smallest owner width, nearly mono", 2.0e-5f, 1.0f, 0.0f, 0.50001f, 0.49999f },
        { "width 2: L − R/3, R − L/3", 2.0f, 0.6f, 0.3f, 0.5f, 0.1f },
        { "mono passes for w ≤ 1", 0.4f, 0.5f, 0.5f, 0.5f, 0.5f },
        { "mono scaled by 2/(1 + w) above 1", 1.5f, 0.5f, 0.5f, 0.4f, 0.4f },
        { "half width", 0.5f, 1.0f, 0.0f, 0.75f, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto width = widthAt (c.w);
        TestBlock block (3, 200, 9.0f);
        processConstant (width, block, c.left, c.right);
        // Looks on both sides of the 64-sample step boundary and at the end of the last, partly
        // filled stretch (200 = 3 × 64 + 8).
        for (int i : { 0, 63, 64, 199 })
        {
            EXPECT_NEAR (block.channel (0)[i], c.expectedLeft, 1.0e-6f);
            EXPECT_NEAR (block.channel (1)[i], c.expectedRight, 1.0e-6f);
            EXPECT_EQ (block.channel (2)[i], 9.0f) << "a third channel is left alone";
        }
    }
}

TEST (QoStereoWidth, OneChannelCountsAsAMonoSignal)
{
    for (float w : { 0.3f, 1.0f, 1.8f })
    {
        auto width = widthAt (w);
        TestBlock block (1, 64);
        processConstant (width, block, 0.5f, 0.0f);
        // A lone channel counts as equal left and right, so 0.5 becomes 2 × 0.5 / (1 + w) above
        // width 1, about 0.357 at w = 1.8.
        EXPECT_NEAR (block.channel (0)[10], w <= 1.0f ? 0.5f : 1.0f / (1.0f + w), 1.0e-6f) << w;
    }
}

TEST (QoStereoWidth, GlideTakes44StepsOnePerStarted64Samples)
{
    // Whatever the processing rate, a glide from the construction width 0.5 to 1.5 ends after
    // 44 blocks of 64 samples.
    for (double rate : { 22050.0, 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        QoStereoWidth width;
        width.prepare ({ rate, 64, 2 });
        width.setTargetWidth (1.5f);
        TestBlock block (2, 64);
        // Two blocks more than the glide needs, to show that the width stays at 1.5 once it has
        // arrived.
        for (int k = 1; k <= 46; ++k)
        {
            processConstant (width, block, 1.0f, 0.0f);
            // The step is taken before the block's first sample, so block 1 already has w = 0.5 +
            // 1/44. The width passes 1 at k = 22, so both scale factors are exercised.
            const auto w = 0.5f + std::min (k, 44) / 44.0f;
            ASSERT_NEAR (block.channel (1)[0], rightOfLeftImpulse (w), 1.0e-5f) << k;
            ASSERT_EQ (block.channel (1)[63], block.channel (1)[0]) << "one step per 64 samples";
        }
    }

    // A 130-sample block takes three steps: at samples 0, 64 and 128.
    QoStereoWidth width;
    width.prepare ({ 44100.0, 512, 2 });
    width.setTargetWidth (0.94f); // 0.01 per step
    TestBlock block (2, 130);
    processConstant (width, block, 1.0f, 0.0f);
    // Widths 0.51, 0.52 and 0.53 give right outputs of 0.245, 0.24 and 0.235. The last stretch is
    // only two samples long but still takes a full step.
    for (auto [sample, steps] : { std::pair { 0, 1 }, { 63, 1 }, { 64, 2 }, { 127, 2 }, { 128, 3 }, { 129, 3 } })
        EXPECT_NEAR (block.channel (1)[sample], rightOfLeftImpulse (0.5f + steps * 0.01f), 1.0e-5f) << sample;
}

TEST (QoStereoWidth, EmptyBlocksStepButBypassedBlocksNeither)
{
    QoStereoWidth width;
    width.prepare ({ 44100.0, 64, 2 });
    width.setTargetWidth (0.94f); // 0.01 per step

    // A block without samples still moves the glide on by one step, here to 0.51.
    TestBlock empty (2, 0);
    processConstant (width, empty, 0.0f, 0.0f);

    TestBlock bypassed (2, 64);
    processConstant (width, bypassed, 1.0f, 0.0f, true);
    // A bypassed block leaves its input as it was and does not move the glide.
    EXPECT_EQ (bypassed.channel (0)[5], 1.0f);
    EXPECT_EQ (bypassed.channel (1)[5], 0.0f);

    TestBlock block (2, 64);
    qotest::AllocationCounter counter;
    processConstant (width, block, 1.0f, 0.0f);
    EXPECT_EQ (counter.getCount(), 0u);
    // One step came from the empty block and one from this block, giving (1 - 0.52) / 2 = 0.24.
    // Had the bypassed block stepped too, the result would be 0.235, far outside the tolerance.
    EXPECT_NEAR (block.channel (1)[0], rightOfLeftImpulse (0.52f), 1.0e-6f) << "two steps taken in all";
}
