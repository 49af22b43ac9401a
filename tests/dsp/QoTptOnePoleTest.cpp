#include "dsp/filters/QoTptOnePole.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// JUCE's first-order TPT filter is the reference: the inline one-pole stands in for it in the
// cores, so it must give its results bit for bit, sample by sample and block by block, through
// cutoff and type changes, resets to a value, and the snapping of tiny states.
namespace
{
template <typename SampleType>
void expectSameAsJuce()
{
    using Type = juce::dsp::FirstOrderTPTFilterType;
    // Three channels: the block road runs channels in pairs and the odd one alone.
    constexpr size_t channels = 3;
    constexpr size_t length = 300;

    struct Step
    {
        Type type;
        SampleType cutoff;
        double rate;
        bool resetToHalf;
        bool asBlock;
    };
    const Step steps[] = {
        { Type::lowpass, 1000, 48000.0, false, false },   { Type::lowpass, 14000, 48000.0, false, true },
        { Type::highpass, 100, 48000.0, false, false },   { Type::highpass, 20, 44100.0, true, true },
        { Type::allpass, 3000, 96000.0, false, false },   { Type::allpass, SampleType (0.5), 22050.0, false, true },
        { Type::lowpass, SampleType (10800.5), 22050.0, true, false }, { Type::highpass, 18000, 192000.0, false, true },
    };

    juce::dsp::FirstOrderTPTFilter<SampleType> reference;
    QoTptOnePole<SampleType> filter;
    juce::Random random (11);
    double preparedRate = 0.0;

    for (const auto& s : steps)
    {
        if (s.rate != preparedRate)
        {
            reference.prepare ({ s.rate, (juce::uint32) length, (juce::uint32) channels });
            filter.prepare ({ s.rate, (juce::uint32) length, (juce::uint32) channels });
            preparedRate = s.rate;
        }
        reference.setType (s.type);
        filter.setType (s.type);
        reference.setCutoffFrequency (s.cutoff);
        filter.setCutoffFrequency (s.cutoff);
        if (s.resetToHalf)
        {
            reference.reset (SampleType (0.5));
            filter.reset (SampleType (0.5));
        }

        // Noise that fades towards the denormal range at its end, where snapping acts.
        std::array<std::vector<SampleType>, channels> input, expected, output;
        for (auto& x : input)
        {
            x.resize (length);
            for (size_t i = 0; i < length; ++i)
                x[i] = SampleType (random.nextFloat() * 2 - 1) * (i < length / 2 ? SampleType (1) : SampleType (1.0e-30));
        }
        expected = input;
        output = input;

        if (s.asBlock)
        {
            // Every channel in one block, in place.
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
                    expected[ch][i] = reference.processSample ((int) ch, input[ch][i]);
                    output[ch][i] = filter.processSample ((int) ch, input[ch][i]);
                }
        }

        for (size_t ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < length; ++i)
                ASSERT_EQ (output[ch][i], expected[ch][i])
                    << "cutoff " << s.cutoff << " at " << s.rate << ", channel " << ch << ", sample " << i;
    }
}
} // namespace

TEST (QoTptOnePole, MatchesJuceFirstOrderTptFilterInFloat)
{
    expectSameAsJuce<float>();
}

TEST (QoTptOnePole, MatchesJuceFirstOrderTptFilterInDouble)
{
    expectSameAsJuce<double>();
}
