/*
 * Pins the drive stage's curve to reference numbers and checks its clip limits, its channel limit
 * and how a drive change ramps. Samples are processed in place, so each result is read back from
 * the test block that was passed in. Curve tests leave the stage unprepared, since a drive change
 * then takes effect before the first sample; the ramp test prepares it first.
 */
#include "dsp/QoOverDrive.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float driveOnce (QoOverDrive& stage, float x)
{
    // The block is only a view of b's samples, so b must stay alive until the result is read.
    qotest::TestBlock b (1, 1, x);
    auto block = b.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (block));
    return b.channel (0)[0];
}
} // namespace

TEST (QoOverDrive, ReferenceCurvesAtThreeDrives)
{
    struct Row
    {
        float drive, k, n, out01, out05, out1;
    };
    // At drive 1 the normaliser is 1, so input 0.5 gives 7.443 × 0.5 = 3.72, past the clip point
    // of 3, and comes out as exactly 1.
    const Row rows[] = {
        { 0.0f, 0.3256004f, 3.156514f, 0.1027f, 0.5099f, 0.9966f },
        { 0.5f, 1.523206f, 1.104641f, 0.1671f, 0.7201f, 1.0303f },
        { 1.0f, 7.443032f, 1.0f, 0.6412f, 1.0f, 1.0f },
    };

    for (const auto& row : rows)
    {
        QoOverDrive stage;
        stage.setDrive (row.drive);
        // The tolerance scales with the expected value, so small and large gains are held to the
        // same relative precision.
        EXPECT_NEAR (stage.getCurveGain(), row.k, 2.0e-6f * row.k) << "drive " << row.drive;
        EXPECT_NEAR (stage.getNormaliser(), row.n, 2.0e-6f * row.n) << "drive " << row.drive;
        EXPECT_NEAR (driveOnce (stage, 0.1f), row.out01, 1.0e-4f) << "drive " << row.drive;
        EXPECT_NEAR (driveOnce (stage, 0.5f), row.out05, 1.0e-4f) << "drive " << row.drive;
        EXPECT_NEAR (driveOnce (stage, 1.0f), row.out1, 1.0e-4f) << "drive " << row.drive;
        EXPECT_NEAR (driveOnce (stage, -1.0f), -row.out1, 1.0e-4f) << "odd symmetry, drive " << row.drive;
    }
}

TEST (QoOverDrive, SoftClipSaturatesBeyondThree)
{
    EXPECT_FLOAT_EQ (QoOverDrive::softClip (3.0f), 1.0f);
    EXPECT_FLOAT_EQ (QoOverDrive::softClip (50.0f), 1.0f);
    EXPECT_FLOAT_EQ (QoOverDrive::softClip (-50.0f), -1.0f);
    EXPECT_FLOAT_EQ (QoOverDrive::softClip (0.0f), 0.0f);
}

TEST (QoOverDrive, OnlyOneOrTwoChannelBlocksAreShaped)
{
    QoOverDrive stage;
    stage.setDrive (1.0f);

    qotest::TestBlock three (3, 16, 0.25f);
    auto block = three.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (block));
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ (three.samples (ch), std::vector<float> (16, 0.25f));

    // The last sample of the second channel shows that shaping reaches the end of both. The
    // expected value needs no normaliser, as it is 1 at this drive.
    qotest::TestBlock two (2, 16, 0.25f);
    auto stereo = two.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (stereo));
    EXPECT_NEAR (two.channel (1)[15], QoOverDrive::softClip (stage.getCurveGain() * 0.25f), 1.0e-6f);
}

TEST (QoOverDrive, PreparedStageRampsOnePerSixtyFourSampleChunk)
{
    // At 48 kHz the ramp has floor (48000 × 0.0005) = 24 steps, one per 64-sample chunk.
    QoOverDrive stage;
    stage.prepare ({ 48000.0, 4096, 1 });
    stage.setDrive (0.0f);
    const auto k0 = stage.getCurveGain();

    stage.setDrive (1.0f);
    EXPECT_FLOAT_EQ (stage.getCurveGain(), k0) << "a running ramp leaves the curve to process()";

    // Silence is enough, because only the curve gain is read.
    qotest::TestBlock b (1, 64 * 23, 0.0f);
    auto block = b.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_LT (stage.getCurveGain(), 7.0f) << "23 chunks stop one step short";

    // This brings the total to 1472 + 10 = 1482 samples, short of 24 × 64 = 1536, so the ramp can
    // finish only if steps are counted per chunk, not per sample.
    qotest::TestBlock one (1, 10, 0.0f);
    auto shortBlock = one.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (shortBlock));
    EXPECT_NEAR (stage.getCurveGain(), 7.443032f, 2.0e-5f) << "a shorter block counts as one chunk";

    QoOverDrive unprepared;
    unprepared.setDrive (1.0f);
    EXPECT_NEAR (unprepared.getCurveGain(), 7.443032f, 2.0e-5f) << "without prepare a change applies at once";
}
