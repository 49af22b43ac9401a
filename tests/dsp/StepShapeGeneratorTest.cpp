/*
 * Drives the step generator block by block and checks the shape, level, offset and gate of its
 * output. A test sets the public controls, calls startStep to put the phasor and gate at the start
 * of a step, then renders; process fills a phase block as well as the output, so a test can
 * compare the sound with the phase that made it. The phasor and gate keep their state between
 * renders, which lets a test follow one step over several blocks.
 */
#include "dsp/StepShapeGenerator.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using qotest::TestBlock;
constexpr int blockSize = 512;

// A step as the sequencer starts it: one-shot phasor from 0 at a steady increment, gate open.
void startStep (StepShapeGenerator& g, float inc)
{
    // Sets the current value together with the target, so no ramp bends the phase at the start of
    // the step.
    g.phasor.increment.setCurrentAndTargetValue (inc);
    g.phasor.phase = 0.0f;
    // Both flags outlast a block. Without clearing them, a step after a finished one would begin
    // at its end or stay silent.
    g.phasor.oneShotDone = false;
    g.gateClosed = false;
}

struct Rendered
{
    TestBlock phases { 1, blockSize };
    // Has no default, so each test chooses the number of output channels.
    TestBlock out;
};

void render (StepShapeGenerator& g, Rendered& r)
{
    auto phaseBlock = r.phases.block();
    auto outBlock = r.out.block();
    g.process (phaseBlock, outBlock);
}

// The two curves mirror each other: at x = 0.5 the late rise has reached 0.137 and the early rise
// 0.863, which add up to 1.
double lateRiseCurve (double x) { return (std::pow (2.0, 5.3 * x) - 1.0) / (std::pow (2.0, 5.3) - 1.0); }
double earlyRiseCurve (double x) { return (1.0 - std::pow (2.0, -5.3 * x)) / (1.0 - std::pow (2.0, -5.3)); }
} // namespace

TEST (StepShapeGenerator, ShapesScaleTheirCurveByTheStepValue)
{
    struct Case
    {
        const char* name;
        int shape;
        bool bipolar;
        float value;
        // The factor on the curve: the value itself when unipolar, the value minus 0.5 when
        // bipolar, so 0.25 becomes -0.25.
        double scale;
        std::function<double (double)> curve;
    };

    // The row at the centre can name a straight line for lateRise because its scale of 0 hides the
    // curve.
    const Case cases[] = {
        { "bipolar rise above centre", StepShapeGenerator::rise, true, 0.75f, 0.25, [] (double x) { return x; } },
        { "bipolar rise below centre", StepShapeGenerator::rise, true, 0.25f, -0.25, [] (double x) { return x; } },
        { "bipolar at centre", StepShapeGenerator::lateRise, true, 0.5f, 0.0, [] (double x) { return x; } },
        { "fall", StepShapeGenerator::fall, false, 0.8f, 0.8, [] (double x) { return 1.0 - x; } },
        { "early fall", StepShapeGenerator::earlyFall, false, 1.0f, 1.0, [] (double x) { return 1.0 - earlyRiseCurve (x); } },
        { "late fall", StepShapeGenerator::lateFall, false, 0.5f, 0.5, [] (double x) { return 1.0 - lateRiseCurve (x); } },
        { "late rise", StepShapeGenerator::lateRise, false, 0.6f, 0.6, lateRiseCurve },
        { "early rise", StepShapeGenerator::earlyRise, false, 1.0f, 1.0, earlyRiseCurve },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StepShapeGenerator g;
        g.shape = c.shape;
        g.bipolar = c.bipolar;
        g.value = c.value;
        // 512 of 600 increments reach a phase of about 0.853, so the run does not end within the
        // block.
        startStep (g, 1.0f / 600.0f);

        Rendered r { { 1, blockSize }, { 1, blockSize } };
        render (g, r);

        for (int i = 0; i < blockSize; i += 37)
        {
            const double phase = r.phases.channel (0)[i];
            // The phasor steps before it writes: sample 0 already holds 1/600, hence i + 1.
            ASSERT_NEAR (phase, (i + 1) / 600.0, 1.0e-5);
            // 128-point tables: linear interpolation of the exponential curves is within 2e-4.
            EXPECT_NEAR (r.out.channel (0)[i], c.scale * c.curve (phase), 2.0e-4) << i;
        }
    }
}

TEST (StepShapeGenerator, FlatAndUnknownShapesFillEveryChannel)
{
    struct Case
    {
        int shape;
        bool bipolar;
        float value, expected;
    };

    // Unknown shapes give 0 in bipolar mode too, where a flat step of 0.9 would give 0.4.
    const Case cases[] = {
        { StepShapeGenerator::flat, false, 0.7f, 0.7f },
        { StepShapeGenerator::flat, true, 0.2f, -0.3f },
        { 7, false, 0.7f, 0.0f },
        { -1, true, 0.9f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "shape " << c.shape << " value " << c.value);
        StepShapeGenerator g;
        g.shape = c.shape;
        g.bipolar = c.bipolar;
        g.value = c.value;
        startStep (g, 0.001f);

        Rendered r { { 1, blockSize }, { 2, blockSize, 9.0f } };
        render (g, r);
        for (int ch = 0; ch < 2; ++ch)
            for (int i : { 0, blockSize - 1 })
                EXPECT_FLOAT_EQ (r.out.channel (ch)[i], c.expected) << ch << ":" << i;
    }
}

// The offset lands on every channel; only channel 0 is then clipped to the output range.
TEST (StepShapeGenerator, OffsetIsAddedThenChannelZeroIsClipped)
{
    struct Case
    {
        const char* name;
        bool bipolar;
        float value, offset, left, right;
    };

    // In the third row 0.9 becomes 0.4 and the offset makes it 0.7, which the left channel clips
    // to 0.5. The last row shows that a zero offset skips the clipping as well: 1.25 passes
    // unchanged.
    const Case cases[] = {
        { "unipolar over the top", false, 0.8f, 0.5f, 1.0f, 1.3f },
        { "unipolar below zero", false, 0.2f, -0.5f, 0.0f, -0.3f },
        { "bipolar over the top", true, 0.9f, 0.3f, 0.5f, 0.7f },
        { "bipolar inside", true, 0.4f, 0.2f, 0.1f, 0.1f },
        { "no offset, no clipping", false, 1.25f, 0.0f, 1.25f, 1.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StepShapeGenerator g;
        g.shape = StepShapeGenerator::flat;
        g.bipolar = c.bipolar;
        g.value = c.value;
        g.offset = c.offset;
        startStep (g, 0.001f);

        Rendered r { { 1, blockSize }, { 2, blockSize } };
        render (g, r);
        EXPECT_NEAR (r.out.channel (0)[100], c.left, 1.0e-6f);
        EXPECT_NEAR (r.out.channel (1)[100], c.right, 1.0e-6f);
    }
}

TEST (StepShapeGenerator, GateSilencesTheStepFromTheEndOfItsRun)
{
    StepShapeGenerator g;
    g.shape = StepShapeGenerator::rise;
    g.value = 1.0f;
    // This does not cut the step halfway: sample 299, at phase 300/300.5, still sounds. It makes
    // the output silent once the run is over, whereas the 1.0 of the next test lets the end value
    // go on.
    g.gateLength = 0.5f;
    // 301 increments overshoot the end value, 300 do not: the run ends at sample 300.
    startStep (g, 1.0f / 300.5f);

    Rendered r { { 1, blockSize }, { 2, blockSize, 9.0f } };
    render (g, r);

    EXPECT_LT (r.phases.channel (0)[299], QoSimdPhasor::oneShotEnd);
    // Exact equality works because the finished phasor holds the end constant and not a rounded
    // sum.
    EXPECT_EQ (r.phases.channel (0)[300], QoSimdPhasor::oneShotEnd);
    EXPECT_NEAR (r.out.channel (0)[0], 1.0 / 300.5, 1.0e-4);
    EXPECT_NEAR (r.out.channel (0)[299], 300.0 / 300.5, 1.0e-4);
    for (int i = 300; i < blockSize; ++i)
        ASSERT_EQ (r.out.channel (0)[i], 0.0f) << i;
    EXPECT_EQ (r.out.channel (1)[511], 0.0f);
    EXPECT_TRUE (g.gateClosed);

    // The rest of the step is silent.
    Rendered next { { 1, blockSize }, { 1, blockSize, 9.0f } };
    // There is no startStep in between: the closed gate carries over, so the block is silent from
    // its first sample.
    render (g, next);
    EXPECT_EQ (next.out.channel (0)[0], 0.0f);
    EXPECT_EQ (next.out.channel (0)[511], 0.0f);

    // The next step sounds again.
    startStep (g, 0.001f);
    Rendered fresh { { 1, blockSize }, { 1, blockSize } };
    render (g, fresh);
    // 512 increments of 0.001 give 0.512, which shows that the phase started again from 0.
    EXPECT_NEAR (fresh.out.channel (0)[511], 0.512f, 1.0e-4f);
    EXPECT_FALSE (g.gateClosed);
}

TEST (StepShapeGenerator, WithoutAGateTheEndValueKeepsSounding)
{
    StepShapeGenerator g;
    g.shape = StepShapeGenerator::rise;
    g.value = 1.0f;
    g.gateLength = 1.0f;
    // The run is over after about 100 samples, so sample 511 reads the held end value.
    startStep (g, 0.01f);

    Rendered r { { 1, blockSize }, { 1, blockSize } };
    render (g, r);
    EXPECT_TRUE (g.phasor.oneShotDone);
    EXPECT_FALSE (g.gateClosed);
    EXPECT_NEAR (r.out.channel (0)[511], 0.9999f, 1.0e-4f);
}

TEST (StepShapeGenerator, ProcessAllocatesNothing)
{
    StepShapeGenerator g;
    g.shape = StepShapeGenerator::lateRise;
    g.value = 0.7f;
    g.offset = 0.1f;
    g.gateLength = 0.5f;
    // At 0.003 the run ends after about 333 samples, so the first render covers both the curve and
    // the closing of the gate, and the second the silent rest.
    startStep (g, 0.003f);
    Rendered r { { 1, blockSize }, { 2, blockSize } };

    // Created after the blocks, whose own allocations must not count.
    qotest::AllocationCounter counter;
    render (g, r);
    render (g, r);
    g.shape = StepShapeGenerator::flat;
    render (g, r);
    EXPECT_EQ (counter.getCount(), 0u);
}
