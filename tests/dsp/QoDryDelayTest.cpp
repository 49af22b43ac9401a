#include "dsp/QoDryDelay.h"

#include <gtest/gtest.h>

#include <vector>

// JUCE's own Thiran delay line, pushed and popped once per sample, is the reference: the dry
// delay must give its results, whole-sample delays (block copies) and fractional ones (the
// all-pass), across switches between the two and across blocks longer than the delay.
TEST (QoDryDelay, MatchesJuceThiranDelayLineAcrossWholeAndFractionalDelays)
{
    constexpr int maxDelay = 128;
    constexpr size_t channels = 2;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> reference (maxDelay);
    reference.prepare ({ 48000.0, 1024, (juce::uint32) channels });
    QoDryDelay delay (maxDelay);
    delay.prepare (channels);

    juce::Random random (7);
    const float delays[] = { 0.0f, 3.0f, 3.0f, 2.5f, 17.0f, 0.3f, 128.0f, 127.7f, 64.0f, 1.0f, 200.0f, 0.0f, 40.8f, 5.0f };
    const size_t sizes[] = { 256, 1, 64, 17, 1024, 3, 500, 128, 129, 300 };
    std::vector<float> input (1024), expected (1024), output (1024);
    int block = 0;
    for (const auto d : delays)
        for (int repeat = 0; repeat < 3; ++repeat, ++block)
        {
            reference.setDelay (juce::jlimit (0.0f, (float) maxDelay, d));
            delay.setDelay (d);
            const auto n = sizes[(size_t) block % std::size (sizes)];
            for (size_t ch = 0; ch < channels; ++ch)
            {
                for (size_t i = 0; i < n; ++i)
                {
                    input[i] = random.nextFloat() * 2.0f - 1.0f;
                    reference.pushSample ((int) ch, input[i]);
                    expected[i] = reference.popSample ((int) ch);
                }
                delay.process (ch, input.data(), output.data(), n);
                for (size_t i = 0; i < n; ++i)
                    ASSERT_FLOAT_EQ (output[i], expected[i]) << "delay " << d << ", block " << block << ", channel " << ch << ", sample " << i;
            }
        }
}
