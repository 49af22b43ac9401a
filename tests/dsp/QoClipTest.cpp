#include "dsp/QoClip.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

namespace
{
/** The clipper with its oversampled-rate shaping open to the test. */
struct ClipProbe : QoClip
{
    std::vector<float> shapeSamples (std::vector<float> x)
    {
        float* channels[] = { x.data() };
        shape (juce::dsp::AudioBlock<float> (channels, 1, x.size()));
        return x;
    }
    void clearState() { resetStage(); }
};
} // namespace

TEST (QoClip, HardClipIsTheAntiderivativeMeanOfNeighbours)
{
    ClipProbe clip;
    clip.mode = 0;
    clip.clearState();
    // From a zero sample a step to 2 gives (F(2) − F(0)) / 2 = 0.75; a further 2 clips to 1.
    const auto out = clip.shapeSamples ({ 0.0f, 2.0f, 2.0f, 0.5f, -0.3f, -3.0f, -3.0f });
    EXPECT_FLOAT_EQ (out[1], 0.75f);
    EXPECT_FLOAT_EQ (out[2], 1.0f);
    // Between 2 and 0.5: (1.5 − 0.125) / 1.5; inside ±1 the mean of the two samples.
    EXPECT_NEAR (out[3], (1.5f - 0.125f) / 1.5f, 1.0e-6f);
    EXPECT_NEAR (out[4], (0.5f - 0.3f) / 2.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (out[6], -1.0f);
}

TEST (QoClip, CurvesAtTheirReferencePoints)
{
    struct Row
    {
        int mode;
        float in, out;
    };
    const Row rows[] = {
        { 1, 1.0f, 0.70710678f }, { 1, -3.0f, -0.9486833f },
        { 2, 2.0f, 2.0f / 3.0f }, { 2, 0.5f, 0.5f - 0.125f / 3.0f }, { 2, -5.0f, -2.0f / 3.0f },
        { 3, 1.0f, 0.9f }, { 3, 3.0f, -0.0849f }, { 3, -2.5f, 0.0849f },
        { 7, 3.0f, 3.0f },
    };
    for (const auto& row : rows)
        EXPECT_NEAR (QoClip::curve (row.mode, row.in), row.out, 1.0e-4f) << "mode " << row.mode << " at " << row.in;
}

TEST (QoClip, LatencyAppearsWithTheOversamplerAndAnUnknownModeOnlyResamples)
{
    QoClip clip;
    EXPECT_EQ (clip.getLatency(), 0.0f);

    clip.prepare ({ 48000.0, 256, 2 });
    const auto latency = clip.getLatency();
    EXPECT_GT (latency, 1.0f);
    EXPECT_LT (latency, 4.0f);

    // A 1 kHz sine at 0.5 comes back as itself, delayed by the latency.
    clip.mode = 9;
    qotest::TestBlock b (2, 256);
    for (int i = 0; i < 256; ++i)
        b.channel (0)[i] = b.channel (1)[i] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * (float) i / 48000.0f);
    auto block = b.block();
    clip.process (juce::dsp::ProcessContextReplacing<float> (block));
    for (int i = 64; i < 256; ++i)
    {
        const auto expected = 0.5f * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * ((float) i - latency) / 48000.0f);
        ASSERT_NEAR (b.channel (1)[i], expected, 0.01f) << i;
    }
}
