/*
 * Checks a bit crusher by feeding it constant levels and reading what settles out. The helpers put
 * a crusher at rest in a chosen mode and depth, then push constant stereo blocks through it and
 * hand back the left channel. Depth is a 0 to 1 control, from one bit to sixteen. Quantiser state
 * carries over between calls on the same crusher, so successive blocks act as one long signal.
 */
#include "dsp/QoBitCrusher.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
/** A crusher in a mode at a bit depth, its glides at rest. */
void setUp (QoBitCrusher& crusher, int mode, float bits, int blockSize = 512)
{
    crusher.prepare ({ 48000.0, (juce::uint32) blockSize, 2 });
    crusher.mode = mode;
    crusher.setBits (bits);
    // Comes after the depth is set, so the first sample already runs at that depth.
    crusher.reset();
}

std::vector<float> crush (QoBitCrusher& crusher, float constant, int samples)
{
    qotest::TestBlock b (2, samples, constant);
    auto block = b.block();
    crusher.process (juce::dsp::ProcessContextReplacing<float> (block));
    return b.samples (0);
}
} // namespace

TEST (QoBitCrusher, StepSizesOfTheBitDepths)
{
    QoBitCrusher crusher;
    // One bit: levels 1 (steps of 1) for the feedback modes, a step of 0.5 for rounding;
    // sixteen bits: 2^−15 and 2^−16.
    EXPECT_FLOAT_EQ (crusher.levelsFor (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (crusher.stepFor (0.0f), 0.5f);
    EXPECT_FLOAT_EQ (crusher.levelsFor (1.0f), 32768.0f);
    EXPECT_FLOAT_EQ (crusher.stepFor (1.0f), 1.0f / 65536.0f);

    setUp (crusher, 2, 0.0f);
    // 0.3 / 0.5 = 0.6 rounds to one step, hence 0.5.
    for (const auto y : crush (crusher, 0.3f, 64))
        ASSERT_EQ (y, 0.5f);
}

TEST (QoBitCrusher, ErrorFeedbackAveragesAConstantAtOneBit)
{
    struct Row
    {
        int mode;
        std::vector<float> levels;
    };
    for (const auto& row : { Row { 0, { 0.0f, 1.0f } }, Row { 1, { -1.0f, 0.0f, 1.0f } } })
    {
        QoBitCrusher crusher;
        setUp (crusher, row.mode, 0.0f, 4000);
        const auto out = crush (crusher, 0.3f, 4000);
        for (const auto y : out)
            ASSERT_NE (std::find (row.levels.begin(), row.levels.end(), y), row.levels.end()) << "mode " << row.mode << ": " << y;
        // Skips the first 1000 samples as settling; the tolerance lets the remaining 3000 sum to
        // 900 give or take 15.
        EXPECT_NEAR (std::accumulate (out.begin() + 1000, out.end(), 0.0) / 3000.0, 0.3, 0.005) << "mode " << row.mode;
    }
}

TEST (QoBitCrusher, QuietInputsDecayAsTheErrorLeaks)
{
    for (const auto& [mode, level] : { std::pair { 0, 0.004f }, std::pair { 1, 0.008f } })
    {
        QoBitCrusher crusher;
        setUp (crusher, mode, 0.3f, 64);
        // Loads the error state with a louder level before the quiet input starts.
        crush (crusher, 0.2f, 64);
        std::vector<float> out;
        for (int block = 0; block < 200; ++block)
            out = crush (crusher, level, 64);
        // Looks at the last of 200 blocks, after 12800 quiet samples.
        for (const auto y : out)
            EXPECT_NEAR (y, 0.0f, 1.0e-3f) << "mode " << mode;
    }
}

TEST (QoBitCrusher, GainsFrameTheQuantiser)
{
    // An input gain g with the reciprocal after it leaves a 16-bit rounding near transparent.
    QoBitCrusher crusher;
    setUp (crusher, 2, 1.0f, 2048);
    crusher.setInputGain (0.33f);
    const auto out = crush (crusher, 0.4f, 2048);
    // Half a step, 2^−17, grows to about 2.3e-5 when divided by 0.33, well inside the tolerance.
    EXPECT_NEAR (out.back(), 0.4f, 1.0e-4f);
    EXPECT_FLOAT_EQ (crusher.getInputGainTarget(), 0.33f);
}
