#include "dsp/filters/QoLinkwitzRiley.h"

#include "dsp/JuceTwinSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// JUCE's Linkwitz-Riley filter is the reference: the inline one stands in for it in the
// bass-mono unit and the crossover filter, so it must give its results bit for bit, sample by
// sample, block by block and in the two-output form, through cutoff and type changes.
namespace
{
enum class Road { samples, block, bothOutputs };

template <typename SampleType>
void expectSameAsJuce()
{
    using Type = juce::dsp::LinkwitzRileyFilterType;
    // Three channels: the block road runs each channel with its states in registers.
    constexpr size_t channels = 3;
    constexpr size_t length = 300;

    struct Step
    {
        Type type;
        SampleType cutoff;
        double rate;
        Road road;
    };
    const Step steps[] = {
        { Type::lowpass, 120, 48000.0, Road::samples },     { Type::lowpass, 14000, 48000.0, Road::block },
        { Type::highpass, 800, 48000.0, Road::block },      { Type::highpass, 20, 44100.0, Road::samples },
        { Type::allpass, 3000, 96000.0, Road::block },      { Type::allpass, 250, 96000.0, Road::samples },
        { Type::lowpass, 500, 22050.0, Road::bothOutputs }, { Type::highpass, 18000, 192000.0, Road::bothOutputs },
    };

    juce::dsp::LinkwitzRileyFilter<SampleType> reference;
    QoLinkwitzRiley<SampleType> filter;
    juce::Random random (23);
    double preparedRate = 0.0;

    for (const auto& s : steps)
    {
        jucetwin::setUp (reference, filter, s, preparedRate, length, channels);

        const auto input = jucetwin::fadingNoise<SampleType, channels> (random, length);
        std::array<std::vector<SampleType>, channels> expected, output, expectedHigh, outputHigh;
        expected = output = expectedHigh = outputHigh = input;

        if (s.road == Road::block)
        {
            SampleType* e[] = { expected[0].data(), expected[1].data(), expected[2].data() };
            SampleType* o[] = { output[0].data(), output[1].data(), output[2].data() };
            juce::dsp::AudioBlock<SampleType> expectedBlock (e, channels, length), outputBlock (o, channels, length);
            reference.process (juce::dsp::ProcessContextReplacing<SampleType> (expectedBlock));
            filter.process (juce::dsp::ProcessContextReplacing<SampleType> (outputBlock));
        }
        else
        {
            for (size_t ch = 0; ch < channels; ++ch)
                for (size_t i = 0; i < length; ++i)
                {
                    if (s.road == Road::samples)
                    {
                        expected[ch][i] = reference.processSample ((int) ch, input[ch][i]);
                        output[ch][i] = filter.processSample ((int) ch, input[ch][i]);
                    }
                    else
                    {
                        reference.processSample ((int) ch, input[ch][i], expected[ch][i], expectedHigh[ch][i]);
                        filter.processSample ((int) ch, input[ch][i], output[ch][i], outputHigh[ch][i]);
                    }
                }
        }

        for (size_t ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < length; ++i)
            {
                ASSERT_EQ (output[ch][i], expected[ch][i])
                    << "cutoff " << s.cutoff << " at " << s.rate << ", channel " << ch << ", sample " << i;
                ASSERT_EQ (outputHigh[ch][i], expectedHigh[ch][i])
                    << "high output, cutoff " << s.cutoff << " at " << s.rate << ", channel " << ch << ", sample " << i;
            }
    }
}
} // namespace

TEST (QoLinkwitzRiley, MatchesJuceLinkwitzRileyFilterInFloat)
{
    expectSameAsJuce<float>();
}

TEST (QoLinkwitzRiley, MatchesJuceLinkwitzRileyFilterInDouble)
{
    expectSameAsJuce<double>();
}
