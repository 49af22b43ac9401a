#include "dsp/QoDryDelay.h"

#include <gtest/gtest.h>

#include <vector>

// JUCE's own Thiran delay line, pushed and popped once per sample, is the reference: the dry
// delay must give its results, whole-sample delays (block copies) and fractional ones (the
// all-pass), across switches between the two and across blocks longer than the delay.
TEST (QoDryDelay, MatchesJuceThiranDelayLineAcrossWholeAndFractionalDelays)
{
    constexpr int maxDelay = 128;
    // Three channels: the all-pass runs channels in pairs and the odd one alone.
    constexpr size_t channels = 3;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> reference (maxDelay);
    reference.prepare ({ 48000.0, 1024, (juce::uint32) channels });
    QoDryDelay delay (maxDelay);
    delay.prepare (channels);

    juce::Random random (7);
    const float delays[] = { 0.0f, 3.0f, 3.0f, 2.5f, 17.0f, 0.3f, 128.0f, 127.7f, 64.0f, 1.0f, 200.0f, 0.0f, 40.8f, 5.0f };
    const size_t sizes[] = { 256, 1, 64, 17, 1024, 3, 500, 128, 129, 300 };
    juce::AudioBuffer<float> input ((int) channels, 1024), expected ((int) channels, 1024), output ((int) channels, 1024);
    int block = 0;
    for (const auto d : delays)
        for (int repeat = 0; repeat < 3; ++repeat, ++block)
        {
            reference.setDelay (juce::jlimit (0.0f, (float) maxDelay, d));
            delay.setDelay (d);
            const auto n = sizes[(size_t) block % std::size (sizes)];
            for (size_t ch = 0; ch < channels; ++ch)
                for (size_t i = 0; i < n; ++i)
                {
                    input.setSample ((int) ch, (int) i, random.nextFloat() * 2.0f - 1.0f);
                    reference.pushSample ((int) ch, input.getSample ((int) ch, (int) i));
                    expected.setSample ((int) ch, (int) i, reference.popSample ((int) ch));
                }
            delay.process (juce::dsp::AudioBlock<const float> (input).getSubBlock (0, n),
                           juce::dsp::AudioBlock<float> (output).getSubBlock (0, n));
            for (size_t ch = 0; ch < channels; ++ch)
                for (size_t i = 0; i < n; ++i)
                    ASSERT_FLOAT_EQ (output.getSample ((int) ch, (int) i), expected.getSample ((int) ch, (int) i))
                        << "delay " << d << ", block " << block << ", channel " << ch << ", sample " << i;
        }
}
