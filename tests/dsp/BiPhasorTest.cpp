/*
 * Drives a BiPhasor sample by sample and compares the phase ramp it writes with values worked out
 * by hand. The tests set its fields directly, choose a frequency whose sign gives the direction,
 * and process a TestBlock in place. They cover wrapping both ways, the copy to a second channel,
 * the linear glide to a new frequency and the absence of allocations.
 */
#include "dsp/BiPhasor.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qotest::TestBlock;

// The owner's set-up: rate, 1 / max (rate, 1000), a 0.01 s glide, phase 0.
void setUp (BiPhasor<float>& p, float fs)
{
    p.sampleRate = fs;
    p.inverseSampleRate = 1.0f / std::max (fs, 1000.0f);
    p.smoothedFrequency.reset ((double) fs, (double) 0.01f);
    p.phase = 0.0f;
}

std::vector<float> run (BiPhasor<float>& p, TestBlock& out)
{
    // The block only refers to the samples in out, so processing in place leaves the result there
    // for samples() to copy.
    auto block = out.block();
    p.process (juce::dsp::ProcessContextReplacing<float> (block));
    return out.samples (0);
}
} // namespace

TEST (BiPhasor, OutputsThePhaseBeforeEachStepInEitherDirection)
{
    struct Case
    {
        const char* name;
        float hz, startPhase;
        std::vector<float> expected;
        float endPhase;
    };

    const Case cases[] = {
        { "reverse", -100.0f, 0.05f, { 0.05f, 0.95f, 0.85f, 0.75f, 0.65f }, 0.55f },
        { "forward", 100.0f, 0.75f, { 0.75f, 0.85f, 0.95f, 0.05f, 0.15f }, 0.25f },
        { "forward onto 1 stays 1", 250.0f, 0.5f, { 0.5f, 0.75f, 1.0f, 0.25f }, 0.5f },
        { "stopped", 0.0f, 0.3f, { 0.3f, 0.3f, 0.3f }, 0.3f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BiPhasor<float> p;
        setUp (p, 1000.0f);
        // Zero ramp steps make setFrequency take effect at once; otherwise the glide from setUp
        // would bend the expected values. At 1000 Hz, 100 Hz then moves the phase by 0.1 a sample.
        p.smoothedFrequency.reset (0);
        p.setFrequency (c.hz);
        p.phase = c.startPhase;

        TestBlock out (1, (int) c.expected.size());
        const auto written = run (p, out);

        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR (written[i], c.expected[i], 1.0e-6f) << i;
        // The stored phase is already one step past the last output: the reverse case ends on 0.65
        // and keeps 0.55 for the next block.
        EXPECT_NEAR (p.phase, c.endPhase, 1.0e-6f);
        EXPECT_EQ (p.reverse, c.hz < 0.0f);
    }
}

TEST (BiPhasor, SecondChannelIsACopyOnlyForStereoBlocks)
{
    for (int channels : { 2, 3 })
    {
        BiPhasor<float> p;
        setUp (p, 48000.0f);
        p.smoothedFrequency.reset (0);
        p.setFrequency (-1234.0f);
        TestBlock out (channels, 100, -1.0f);
        run (p, out);

        // The fill of -1 lies outside the phase range, so finding it again proves that channel 1
        // was not written.
        if (channels == 2)
            EXPECT_EQ (out.samples (1), out.samples (0));
        else
            EXPECT_EQ (out.channel (1)[0], -1.0f);
    }
}

// The glide is 440 steps at 44.1 kHz (0.01 arrives as 0.0099999998): the increment climbs in
// equal steps to |f| / fs and holds there.
TEST (BiPhasor, FrequencyGlidesLinearlyOverTheRampLength)
{
    BiPhasor<float> p;
    setUp (p, 44100.0f);
    p.setFrequency (-441.0f);

    TestBlock out (1, 600);
    const auto written = run (p, out);

    auto stepAt = [&written] (int i) {
        auto d = (double) written[(size_t) i] - written[(size_t) i + 1];
        // The phase runs downwards here, so a step is normally positive; a negative one means the
        // phase wrapped from near 0 to near 1, and adding 1 undoes that.
        return d < 0.0 ? d + 1.0 : d;
    };

    const double finalStep = 441.0 / 44100.0;
    EXPECT_NEAR (stepAt (0), finalStep / 440.0, 1.0e-6);
    EXPECT_NEAR (stepAt (219), finalStep * 220.0 / 440.0, 1.0e-6);
    EXPECT_NEAR (stepAt (438), finalStep * 439.0 / 440.0, 1.0e-6);
    EXPECT_NEAR (stepAt (439), finalStep, 1.0e-6) << "the 440th step lands on the target";
    EXPECT_NEAR (stepAt (598), finalStep, 1.0e-6);
    EXPECT_FALSE (p.smoothedFrequency.isSmoothing());
}

TEST (BiPhasor, ProcessAllocatesNothing)
{
    BiPhasor<float> p;
    setUp (p, 44100.0f);
    p.setFrequency (300.0f);
    TestBlock out (2, 512);
    auto block = out.block();

    qotest::AllocationCounter counter;
    p.process (juce::dsp::ProcessContextReplacing<float> (block));
    p.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (counter.getCount(), 0u);
}
