/*
 * Checks the shaping that turns LFO phases in 0 to 1 into waveform values, in place on one-channel
 * blocks. The value tests build a phase list and pass it through a helper that cuts it into
 * blocks, shapes each and joins the results. Block length decides whether the vector loop or the
 * scalar tail does the work, so the tests vary it to hold both to the same curves. The allocation
 * test calls the shaper directly.
 */
#include "dsp/ModWaveformGenerator.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qotest::TestBlock;

/** Shapes blocks of `blockSize` phases each: 4 takes only the vector path, 3 only the tail. */
std::vector<float> shapePhases (const std::vector<float>& phases, int shape, bool invert, int blockSize)
{
    std::vector<float> out;
    for (size_t start = 0; start < phases.size(); start += (size_t) blockSize)
    {
        // The last block holds whatever remains, so its length can send it down a different path:
        // 1201 phases in blocks of 4 end with a single phase for the tail.
        const auto n = std::min ((size_t) blockSize, phases.size() - start);
        TestBlock b (1, (int) n);
        std::copy (phases.begin() + (long) start, phases.begin() + (long) (start + n), b.channel (0));
        auto block = b.block();
        ModWaveformGenerator::processLfoWaveform (block, shape, invert);
        out.insert (out.end(), b.channel (0), b.channel (0) + n);
    }
    return out;
}

std::vector<float> phaseSweep()
{
    std::vector<float> phases;
    // Both ends are included, so phases 0 and 1 are exact and 0.5 falls on step 600.
    for (int i = 0; i <= 1200; ++i)
        phases.push_back ((float) i / 1200.0f);
    return phases;
}
} // namespace

TEST (ModWaveformGenerator, ValuesAtTheListedPhasesOnBothPaths)
{
    struct Case
    {
        int shape;
        float phase, expected;
    };

    // Step edges are pinned from both sides. Shape 5 has already jumped at 0.5, while shapes 6 and
    // 7 still hold the lower step at 0.6666667 and 0.25. Shape 4 gives 1 - phase inside the cycle
    // (0.35 to 0.65) but 0 at phase 0 and 1 at phase 1.
    const Case cases[] = {
        { 0, 0.0f, 0.0f }, { 0, 0.25f, 0.5f }, { 0, 0.5f, 1.0f }, { 0, 1.0f, 0.0f },
        { 1, 0.0f, 0.0f }, { 1, 0.25f, 0.5f }, { 1, 0.5f, 1.0f }, { 1, 0.75f, 0.5f },
        { 2, 0.0f, 0.0f }, { 2, 0.7f, 0.7f },
        { 3, 0.0f, 0.0f }, { 3, 0.5f, 0.50171f }, { 3, 1.0f, 0.99667f },
        { 4, 0.0f, 0.0f }, { 4, 0.35f, 0.65f }, { 4, 0.5f, 0.5f }, { 4, 1.0f, 1.0f },
        { 5, 0.0f, 0.0f }, { 5, 0.4999f, 0.0f }, { 5, 0.5f, 1.0f },
        { 6, 0.33333334f, 0.0f }, { 6, 0.34f, 0.5f }, { 6, 0.5f, 0.5f }, { 6, 0.6666667f, 0.5f }, { 6, 0.7f, 1.0f },
        { 7, 0.25f, 0.0f }, { 7, 0.26f, 0.33333334f }, { 7, 0.5f, 0.33333334f }, { 7, 0.75f, 0.6666667f }, { 7, 0.76f, 1.0f },
    };

    for (const auto& c : cases)
        for (int blockSize : { 4, 1 })
        {
            SCOPED_TRACE (testing::Message() << "shape " << c.shape << " phase " << c.phase << " block " << blockSize);
            const auto out = shapePhases (std::vector<float> ((size_t) blockSize, c.phase), c.shape, false, blockSize);
            EXPECT_NEAR (out[0], c.expected, 1.0e-5f);
        }
}

// The polynomial vector path and the library tail agree with the analytic curves.
TEST (ModWaveformGenerator, SineAndLateRiseFollowTheirAnalyticCurves)
{
    const auto phases = phaseSweep();

    for (int blockSize : { 4, 3 })
    {
        SCOPED_TRACE (blockSize);
        const auto sine = shapePhases (phases, ModWaveformGenerator::sine, false, blockSize);
        const auto lateRise = shapePhases (phases, ModWaveformGenerator::lateRise, false, blockSize);

        for (size_t i = 0; i < phases.size(); ++i)
        {
            const double p = phases[i];
            ASSERT_NEAR (sine[i], 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * p), 1.0e-6) << p;
            ASSERT_NEAR (lateRise[i], p / (std::exp (4.3 - 10.0 * p) + p), 1.0e-6) << p;
        }
    }
}

TEST (ModWaveformGenerator, InvertGivesOneMinusTheValueEverywhere)
{
    const std::vector<float> phases { 0.0f, 0.1f, 0.3f, 0.5f, 0.8f, 0.95f };

    for (int shape = 0; shape < ModWaveformGenerator::numShapes; ++shape)
    {
        SCOPED_TRACE (shape);
        // Six phases make one block of four vector lanes plus a tail of two, so inversion is
        // checked on both paths.
        const auto plain = shapePhases (phases, shape, false, 6);
        const auto inverted = shapePhases (phases, shape, true, 6);
        for (size_t i = 0; i < phases.size(); ++i)
            EXPECT_FLOAT_EQ (inverted[i], 1.0f - plain[i]) << i;
    }
}

TEST (ModWaveformGenerator, UnknownShapesLeaveTheBlockUnchanged)
{
    const std::vector<float> phases { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f };
    // Inversion must be skipped as well, hence the exact comparison with the input for both flags.
    for (int shape : { -1, 8, 100 })
        for (bool invert : { false, true })
            EXPECT_EQ (shapePhases (phases, shape, invert, 5), phases) << shape;
}

TEST (ModWaveformGenerator, ShapingAllocatesNothing)
{
    // 515 is 128 groups of four plus three, so both paths run. The buffer is created before the
    // counter, which keeps its own allocation out of the count.
    TestBlock b (1, 515, 0.3f);
    auto block = b.block();

    qotest::AllocationCounter counter;
    for (int shape = 0; shape < ModWaveformGenerator::numShapes; ++shape)
        ModWaveformGenerator::processLfoWaveform (block, shape, shape % 2 == 0);
    EXPECT_EQ (counter.getCount(), 0u);
}
