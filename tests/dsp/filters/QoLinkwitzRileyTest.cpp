/*
 * Runs QoLinkwitzRiley and the JUCE filter side by side on the same noise and requires equal
 * samples, with no tolerance. The templated check walks one pair of filters through a list of
 * steps, and each step sets type, cutoff and rate and picks one way of feeding the samples. The
 * last test covers processPair, where one call yields the low and the high band. Filters live
 * across steps, so a difference in stored state can also show up in a later step.
 */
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
// The ways to feed the filter: one processSample call per sample, one process call per block, or
// the processSample overload that writes a low and a high output.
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
    // Neighbouring steps change type, cutoff or rate on filters that have already run, so the
    // order is part of the test. Each cutoff stays below half its rate, as JUCE requires: 14000 Hz
    // against 24000 Hz in the second step, for example.
    const Step steps[] = {
        { Type::lowpass, 120, 48000.0, Road::samples },     { Type::lowpass, 14000, 48000.0, Road::block },
        { Type::highpass, 800, 48000.0, Road::block },      { Type::highpass, 20, 44100.0, Road::samples },
        { Type::allpass, 3000, 96000.0, Road::block },      { Type::allpass, 250, 96000.0, Road::samples },
        { Type::lowpass, 500, 22050.0, Road::bothOutputs }, { Type::highpass, 18000, 192000.0, Road::bothOutputs },
    };

    juce::dsp::LinkwitzRileyFilter<SampleType> reference;
    QoLinkwitzRiley<SampleType> filter;
    juce::Random random (23);
    // Zero equals none of the rates in the steps, so the first step counts as a change of rate.
    double preparedRate = 0.0;

    for (const auto& s : steps)
    {
        jucetwin::setUp (reference, filter, s, preparedRate, length, channels);

        const auto input = jucetwin::fadingNoise<SampleType, channels> (random, length);
        std::array<std::vector<SampleType>, channels> expected, output, expectedHigh, outputHigh;
        // The block road works in place and needs the input in its buffers. On roads without a
        // high output, both high arrays stay copies of the input, so the comparison below holds
        // for them too.
        expected = output = expectedHigh = outputHigh = input;

        if (s.road == Road::block)
        {
            // The blocks only point into the vectors, which must stay alive and keep their size.
            // The lists name three channels by hand and have to grow if channels does.
            SampleType* e[] = { expected[0].data(), expected[1].data(), expected[2].data() };
            SampleType* o[] = { output[0].data(), output[1].data(), output[2].data() };
            juce::dsp::AudioBlock<SampleType> expectedBlock (e, channels, length), outputBlock (o, channels, length);
            reference.process (juce::dsp::ProcessContextReplacing<SampleType> (expectedBlock));
            filter.process (juce::dsp::ProcessContextReplacing<SampleType> (outputBlock));
        }
        else
        {
            // Running one channel to its end before the next starts works only because each
            // channel has its own state, chosen by the index passed in.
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
    // Double rounds differently from float, so equality in one type does not prove it in the
    // other.
    expectSameAsJuce<double>();
}

// The bass-mono unit splits its input through a low-pass and a high-pass in one pass: each
// output must be the framework filter's, for one and two channels, across cutoff changes.
TEST (QoLinkwitzRiley, PairInOnePassMatchesJuceFilters)
{
    using Type = juce::dsp::LinkwitzRileyFilterType;
    constexpr size_t length = 300;
    constexpr double rate = 48000.0;
    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) length, 2 };

    juce::dsp::LinkwitzRileyFilter<float> referenceLow, referenceHigh;
    QoLinkwitzRiley<float> low, high;
    for (auto* f : { &referenceLow, &referenceHigh })
        f->prepare (spec);
    for (auto* f : { &low, &high })
        f->prepare (spec);
    referenceLow.setType (Type::lowpass);
    low.setType (Type::lowpass);
    referenceHigh.setType (Type::highpass);
    high.setType (Type::highpass);

    juce::Random random (5);
    // The mono step leaves the states of channel 1 where the 480 Hz step put them, and the 300 Hz
    // step carries on from there. Both implementations must keep those states untouched in
    // between.
    const std::pair<float, size_t> steps[] = { { 120.0f, 2 }, { 480.0f, 2 }, { 60.0f, 1 }, { 300.0f, 2 } };
    for (const auto& [cutoff, channels] : steps)
    {
        for (auto* f : { &referenceLow, &referenceHigh })
            f->setCutoffFrequency (cutoff);
        for (auto* f : { &low, &high })
            f->setCutoffFrequency (cutoff);

        const auto input = jucetwin::fadingNoise<float, 2> (random, length);
        // In the mono step channel 1 of all four arrays remains a copy of the input, so whole
        // arrays can still be compared.
        auto expectedLow = input, expectedHigh = input, outputLow = input, outputHigh = input;
        const float* in[] = { input[0].data(), input[1].data() };
        float* eL[] = { expectedLow[0].data(), expectedLow[1].data() };
        float* eH[] = { expectedHigh[0].data(), expectedHigh[1].data() };
        float* oL[] = { outputLow[0].data(), outputLow[1].data() };
        float* oH[] = { outputHigh[0].data(), outputHigh[1].data() };
        juce::dsp::AudioBlock<float> eLow (eL, channels, length), eHigh (eH, channels, length), oLow (oL, channels, length),
            oHigh (oH, channels, length);
        referenceLow.process (juce::dsp::ProcessContextReplacing<float> (eLow));
        referenceHigh.process (juce::dsp::ProcessContextReplacing<float> (eHigh));
        // JUCE needs two passes, each over its own copy of the input. Here one call on the
        // low-pass reads the shared input, takes the high-pass as an argument and writes both
        // outputs, advancing the states of both filters.
        low.processPair (juce::dsp::AudioBlock<const float> (in, channels, length), oLow, high, oHigh);

        EXPECT_EQ (outputLow, expectedLow) << "cutoff " << cutoff << ", " << channels << " channels";
        EXPECT_EQ (outputHigh, expectedHigh) << "cutoff " << cutoff << ", " << channels << " channels";
    }
}
