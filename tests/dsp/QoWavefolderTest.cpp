/*
 * Checks the static fold function against worked values and extreme inputs, then a stereo sine
 * through a prepared folder, and last the table that bends the fold control.
 */
#include "dsp/QoWavefolder.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

TEST (QoWavefolder, ThreePassesFoldAsTheirPolynomial)
{
    // With v = −0.9671 · g · x: v = 0.25 gives −0.75, 0.75, −0.75; v = 0.5 gives −1, 0, 0.
    const auto xFor = [] (float v) { return v / -0.9671f; };
    EXPECT_NEAR (QoWavefolder::fold (xFor (0.25f), 1.0f), -0.75f, 1.0e-5f);
    EXPECT_NEAR (QoWavefolder::fold (xFor (0.5f), 1.0f), 0.0f, 1.0e-5f);
    // Small signals: each pass multiplies by −4, so the gain is 64 · 0.9671 · g (1.547 at g = 0.025).
    EXPECT_NEAR (QoWavefolder::fold (0.001f, 0.025f) / 0.001f, 64.0f * 0.9671f * 0.025f, 3.0e-3f);
}

TEST (QoWavefolder, OutputStaysBoundedForAnyInput)
{
    // 3.0e38 lies close to the largest float, about 3.4e38, so squaring it, or scaling it by more
    // than about 1.13, would overflow unless the input is limited first.
    for (const float x : { 1.27f, 1.3f, 2.0f, 10.0f, -1.0e6f, 3.0e38f })
    {
        const auto y = QoWavefolder::fold (x, 1.02f);
        EXPECT_TRUE (std::isfinite (y)) << x;
        EXPECT_LE (std::abs (y), 1.25f) << x;
    }

    QoWavefolder folder;
    folder.prepare ({ 48000.0, 128, 2 });
    folder.setFold (1.02f);
    qotest::TestBlock b (2, 128);
    for (int i = 0; i < 128; ++i)
        b.channel (0)[i] = b.channel (1)[i] = 2.0f * std::sin (0.05f * (float) i);
    // The context takes its block by reference, so the block needs a name; the result lands in b
    // itself.
    auto block = b.block();
    folder.process (juce::dsp::ProcessContextReplacing<float> (block));
    for (int i = 0; i < 128; ++i)
        ASSERT_LT (std::abs (b.channel (0)[i]), 2.0f) << i;
}

TEST (QoWavefolder, FoldTableIsThePowerCurve)
{
    QoWavefolder folder;
    for (const float x : { 0.0f, 0.25f, 0.5f, 1.0f })
        EXPECT_NEAR (folder.foldTable.processSample (x), std::pow (x, 1.3f), 2.0e-3f) << x;
}
