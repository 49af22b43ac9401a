#include "dsp/QoOdDist.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (QoOdDist, SineAndSoftKneeCurvesAtTheirReferencePoints)
{
    EXPECT_NEAR (QoOdDist::sineShape (1.0f, 1.0f), 0.809f, 1.0e-3f) << "w = 0.7π folds back";
    EXPECT_NEAR (QoOdDist::sineShape (0.714f, 1.0f), 1.0f, 1.0e-3f);
    EXPECT_NEAR (QoOdDist::sineShape (0.1f, 1.0e-8f), 0.1f, 1.0e-4f) << "near the identity at drive 0";

    struct Row
    {
        float in, out;
    };
    for (const auto& row : { Row { 0.75f, 0.7f }, Row { 1.0f, 0.75f }, Row { 2.0f, 0.75f }, Row { -2.0f, -0.75f }, Row { 0.3f, 0.3f } })
        EXPECT_NEAR (QoOdDist::softKnee (row.in, 0.5f), row.out, 1.0e-6f) << row.in;
}

namespace
{
/** Magnitude of the "Distortion" path at a small level (where it is linear) for a sine at hz. */
float distortionGain (double rate, double hz)
{
    QoOdDist stage;
    const auto n = (int) (rate * 0.2);
    stage.prepare ({ rate, (juce::uint32) n, 1 });
    stage.mode = 1;
    stage.setDrive (0.0f);

    qotest::TestBlock b (1, n);
    for (int i = 0; i < n; ++i)
        b.channel (0)[i] = 1.0e-3f * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
    auto block = b.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (block));

    float peak = 0.0f;
    for (int i = n / 2; i < n; ++i)
        peak = std::max (peak, std::abs (b.channel (0)[i]));
    return peak / 1.0e-3f;
}
} // namespace

TEST (QoOdDist, DistortionPathHasTheSameResponseAtEveryHostRate)
{
    // Its filters run on the oversampled signal; designed at that rate, the response (the
    // high-passed copy driven by 11.85 and added to the input, quartered and low-passed) does
    // not depend on the host rate, 192 kHz included.
    for (const double hz : { 200.0, 2000.0, 6000.0 })
    {
        const auto reference = distortionGain (48000.0, hz);
        for (const double rate : { 96000.0, 192000.0 })
            EXPECT_NEAR (juce::Decibels::gainToDecibels (distortionGain (rate, hz)), juce::Decibels::gainToDecibels (reference), 0.3)
                << hz << " Hz at " << rate;
    }
    // DC passes only through the unfiltered copy: 0.25 · x before the low-pass.
    QoOdDist stage;
    stage.prepare ({ 48000.0, 4800, 1 });
    stage.mode = 1;
    qotest::TestBlock b (1, 4800, 0.8f);
    auto block = b.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_NEAR (b.channel (0)[4799], 0.2f, 1.0e-3f);
}

TEST (QoOdDist, DriveGlidesOneStepPerGroupOfFourOversampledSamples)
{
    // At 48 kHz the glide has floor (48000 × 0.003) = 144 steps; a 64-sample block is 128
    // oversampled samples, 32 groups.
    QoOdDist stage;
    stage.prepare ({ 48000.0, 64, 2 });
    stage.setDrive (1.0f);
    qotest::TestBlock b (2, 64);
    auto block = b.block();
    stage.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_NEAR (stage.getDrive (0), 32.0f / 144.0f, 1.0e-5f);
    EXPECT_NEAR (stage.getDrive (1), 32.0f / 144.0f, 1.0e-5f);
}
