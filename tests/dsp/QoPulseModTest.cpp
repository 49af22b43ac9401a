#include "dsp/QoPulseMod.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (QoPulseMod, NotePeriodsAndStepGains)
{
    QoPulseMod pulse;
    EXPECT_NEAR (pulse.periodMs (0.0f), 122.31f, 0.01f);
    EXPECT_NEAR (pulse.periodMs (0.5f), 3.1226f, 0.01f);
    EXPECT_NEAR (pulse.periodMs (1.0f), 0.0797f, 0.0005f);

    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR (juce::Decibels::gainToDecibels (QoPulseMod::stepGain (k + 1, 1.0f) / QoPulseMod::stepGain (k, 1.0f)), 12.26f, 0.01f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (QoPulseMod::stepGain (0, 1.0f)), -60.0f, 1.0e-3f);
    EXPECT_NEAR (QoPulseMod::stepGain (6, 0.5f), 0.5f * 4.7501026f, 1.0e-5f);
}

namespace
{
constexpr double rate = 48000.0;

/** The envelope a pulse modulator draws on a steady 12 kHz sine: the peak of every 4 samples. */
std::vector<float> envelope (QoPulseMod& pulse, int samples)
{
    qotest::TestBlock b (1, samples);
    for (int i = 0; i < samples; ++i)
        b.channel (0)[i] = 1.0e-3f * (float) std::sin (juce::MathConstants<double>::twoPi * 12000.0 * i / rate + 0.3);
    auto block = b.block();
    pulse.process (juce::dsp::ProcessContextReplacing<float> (block));

    std::vector<float> peaks;
    for (int i = 0; i + 4 <= samples; i += 4)
        peaks.push_back (std::max ({ std::abs (b.channel (0)[i]), std::abs (b.channel (0)[i + 1]),
                                     std::abs (b.channel (0)[i + 2]), std::abs (b.channel (0)[i + 3]) }));
    return peaks;
}
} // namespace

TEST (QoPulseMod, CycleLastsSixStepsPlusTheTail)
{
    // Step note 0.5 (3.1226 ms) and tail note 0.4 (about 6.33 ms): one cycle lasts 6 P1 + P2.
    QoPulseMod pulse;
    pulse.prepare ({ rate, 8192, 1 });
    pulse.stepNote = 0.5f;
    pulse.tailNote = 0.4f;
    pulse.amount = 1.0f;
    const auto cycleSamples = (6.0 * pulse.periodMs (0.5f) + pulse.periodMs (0.4f)) * rate / 1000.0;

    const auto env = envelope (pulse, 8192);
    // The cycle restarts where the envelope falls from its top step to its lowest (−73.5 dB):
    // the only downward crossing of 1e-4 (between steps 3 and 4 on the way up).
    std::vector<int> restarts;
    for (size_t i = 1; i < env.size(); ++i)
        if (env[i] < 1.0e-4f && env[i - 1] >= 1.0e-4f)
            restarts.push_back ((int) i * 4);
    ASSERT_GE (restarts.size(), 5u);
    for (size_t r = 1; r < restarts.size(); ++r)
        EXPECT_NEAR (restarts[r] - restarts[r - 1], cycleSamples, 12.0) << r;

    // Inside a cycle the plateaus climb 12.26 dB a step: read each step in its middle.
    const auto start = restarts[1];
    const auto slot = pulse.periodMs (0.5f) * rate / 1000.0;
    for (int k = 1; k < 6; ++k)
    {
        const auto at = [&] (int step) { return env[(size_t) ((start + (int) (slot * step)) / 4)]; };
        EXPECT_NEAR (juce::Decibels::gainToDecibels (at (k + 1) / at (k)), 12.26f, 0.6f) << k;
    }
}

TEST (QoPulseMod, TopStepsClipAFullScaleSignal)
{
    // Full-wave rectified (the DC blocker then centres it), a loud signal at amount 1 reaches
    // the clip at ±1 in the top steps.
    QoPulseMod pulse;
    pulse.prepare ({ rate, 4096, 1 });
    pulse.mode = 2;
    pulse.stepNote = pulse.tailNote = 0.5f;
    pulse.amount = 1.0f;
    qotest::TestBlock b (1, 4096);
    for (int i = 0; i < 4096; ++i)
        b.channel (0)[i] = 4.0f * (float) std::sin (juce::MathConstants<double>::twoPi * 500.0 * i / rate);
    auto block = b.block();
    pulse.process (juce::dsp::ProcessContextReplacing<float> (block));
    float top = 0.0f;
    for (int i = 0; i < 4096; ++i)
        top = std::max (top, std::abs (b.channel (0)[i]));
    EXPECT_GT (top, 0.95f);
    EXPECT_LT (top, 1.2f) << "clipped to ±1 before down-sampling";
}
