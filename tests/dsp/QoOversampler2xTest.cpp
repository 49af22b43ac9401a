#include "dsp/QoOversampler2x.h"

#include <gtest/gtest.h>

// JUCE's own half-band polyphase oversampler of the same design is the reference: ours runs
// channel pairs in lanes and must give its results sample for sample, up and down, for odd
// and even channel counts, blocks narrower than the oversampler, and after a reset.
TEST (QoOversampler2x, MatchesJuceHalfBandPolyphaseOversampler)
{
    constexpr size_t maxBlock = 256;
    for (const size_t channels : { (size_t) 1, (size_t) 2, (size_t) 3 })
    {
        juce::dsp::Oversampling<float> reference (channels, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
        reference.initProcessing (maxBlock);
        QoOversampler2x ours (channels, maxBlock);
        EXPECT_EQ (ours.getLatencyInSamples(), reference.getLatencyInSamples());

        juce::Random random (3);
        juce::AudioBuffer<float> input ((int) channels, (int) maxBlock), expected ((int) channels, (int) maxBlock),
            actual ((int) channels, (int) maxBlock);
        const size_t sizes[] = { 256, 1, 64, 17, 255, 128 };
        for (int block = 0; block < 24; ++block)
        {
            if (block == 12)
            {
                reference.reset();
                ours.reset();
            }
            const auto n = sizes[(size_t) block % std::size (sizes)];
            // Every third block leaves the last channel out.
            const auto used = block % 3 == 2 && channels > 1 ? channels - 1 : channels;
            for (size_t ch = 0; ch < channels; ++ch)
                for (size_t i = 0; i < n; ++i)
                    input.setSample ((int) ch, (int) i, random.nextFloat() * 2.0f - 1.0f);

            const auto in = juce::dsp::AudioBlock<float> (input).getSubsetChannelBlock (0, used).getSubBlock (0, n);
            const auto upExpected = reference.processSamplesUp (in);
            const auto upActual = ours.processSamplesUp (in);
            ASSERT_EQ (upActual.getNumSamples(), 2 * n);
            for (size_t ch = 0; ch < used; ++ch)
                for (size_t i = 0; i < 2 * n; ++i)
                    ASSERT_EQ (upActual.getSample ((int) ch, (int) i), upExpected.getSample ((int) ch, (int) i))
                        << channels << " channels, block " << block << ", channel " << ch << ", sample " << i;

            // Something to filter on the way down that differs from what came up.
            for (size_t ch = 0; ch < used; ++ch)
                for (size_t i = 0; i < 2 * n; ++i)
                {
                    const auto x = upExpected.getSample ((int) ch, (int) i) * 1.5f - 0.1f;
                    upExpected.setSample ((int) ch, (int) i, x);
                    upActual.setSample ((int) ch, (int) i, x);
                }
            auto outExpected = juce::dsp::AudioBlock<float> (expected).getSubsetChannelBlock (0, used).getSubBlock (0, n);
            auto outActual = juce::dsp::AudioBlock<float> (actual).getSubsetChannelBlock (0, used).getSubBlock (0, n);
            reference.processSamplesDown (outExpected);
            ours.processSamplesDown (outActual);
            for (size_t ch = 0; ch < used; ++ch)
                for (size_t i = 0; i < n; ++i)
                    ASSERT_EQ (outActual.getSample ((int) ch, (int) i), outExpected.getSample ((int) ch, (int) i))
                        << channels << " channels, block " << block << ", channel " << ch << ", sample " << i;
        }
    }
}
