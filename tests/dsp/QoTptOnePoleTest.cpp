#include "dsp/filters/QoTptOnePole.h"

#include "dsp/JuceTwinSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// JUCE's first-order TPT filter is the reference: the inline one-pole stands in for it in the
// cores, so it must give its results bit for bit, sample by sample, block by block and run by
// run (one channel's samples or a whole block at once, unsnapped as sample by sample), through
// cutoff and type changes, resets to a value, and the snapping of tiny states.
namespace
{
enum class Road { samples, block, run, blockRun };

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
        Road road;
    };
    const Step steps[] = {
        { Type::lowpass, 1000, 48000.0, false, Road::samples },   { Type::lowpass, 14000, 48000.0, false, Road::block },
        { Type::highpass, 100, 48000.0, false, Road::samples },   { Type::highpass, 20, 44100.0, true, Road::block },
        { Type::allpass, 3000, 96000.0, false, Road::samples },   { Type::allpass, SampleType (0.5), 22050.0, false, Road::block },
        { Type::lowpass, SampleType (10800.5), 22050.0, true, Road::samples }, { Type::highpass, 18000, 192000.0, false, Road::block },
        { Type::lowpass, 300, 48000.0, false, Road::run },         { Type::highpass, 5000, 48000.0, true, Road::run },
        { Type::allpass, 700, 44100.0, false, Road::run },         { Type::highpass, 90, 48000.0, false, Road::blockRun },
        { Type::lowpass, 2000, 96000.0, true, Road::blockRun },
    };

    juce::dsp::FirstOrderTPTFilter<SampleType> reference;
    QoTptOnePole<SampleType> filter;
    juce::Random random (11);
    double preparedRate = 0.0;

    for (const auto& s : steps)
    {
        jucetwin::setUp (reference, filter, s, preparedRate, length, channels);
        if (s.resetToHalf)
        {
            reference.reset (SampleType (0.5));
            filter.reset (SampleType (0.5));
        }

        const auto input = jucetwin::fadingNoise<SampleType, channels> (random, length);
        std::array<std::vector<SampleType>, channels> expected, output;
        expected = input;
        output = input;

        if (s.road == Road::block)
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
                    if (s.road == Road::samples)
                        output[ch][i] = filter.processSample ((int) ch, input[ch][i]);
                }
            if (s.road == Road::run)
                for (size_t ch = 0; ch < channels; ++ch)
                {
                    // One channel's state, in two runs, carried from one to the next.
                    for (auto [start, count] : { std::pair { size_t { 0 }, length / 3 }, std::pair { length / 3, length - length / 3 } })
                    {
                        SampleType* one[] = { output[ch].data() + start };
                        filter.processRun (juce::dsp::AudioBlock<SampleType> (one, 1, count), (int) ch);
                    }
                }
            if (s.road == Road::blockRun)
            {
                SampleType* o[] = { output[0].data(), output[1].data(), output[2].data() };
                filter.processRun (juce::dsp::AudioBlock<SampleType> (o, channels, length));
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

// Two filters in series on one road (a band limit's high-pass and low-pass) must give what the
// framework filters give one after the other, for every pair of types, block after block,
// tiny states snapped between blocks on the context road and left on the run road.
namespace
{
template <typename SampleType>
void expectSeriesSameAsJuce (bool runRoad)
{
    using Type = juce::dsp::FirstOrderTPTFilterType;
    constexpr size_t channels = 3;
    constexpr size_t length = 200;
    constexpr double rate = 48000.0;
    const Type types[] = { Type::lowpass, Type::highpass, Type::allpass };

    juce::Random random (23);
    for (const auto firstType : types)
        for (const auto nextType : types)
        {
            juce::dsp::FirstOrderTPTFilter<SampleType> referenceFirst, referenceNext;
            QoTptOnePole<SampleType> first, next;
            const juce::dsp::ProcessSpec spec { rate, (juce::uint32) length, (juce::uint32) channels };
            for (auto* r : { &referenceFirst, &referenceNext })
                r->prepare (spec);
            first.prepare (spec);
            next.prepare (spec);
            referenceFirst.setType (firstType);
            first.setType (firstType);
            referenceNext.setType (nextType);
            next.setType (nextType);

            for (const auto& cutoffs : { std::pair<SampleType, SampleType> { 60, 9000 }, { 2000, 300 }, { 15000, 15000 } })
            {
                referenceFirst.setCutoffFrequency (cutoffs.first);
                first.setCutoffFrequency (cutoffs.first);
                referenceNext.setCutoffFrequency (cutoffs.second);
                next.setCutoffFrequency (cutoffs.second);

                auto expected = jucetwin::fadingNoise<SampleType, channels> (random, length);
                auto output = expected;
                SampleType* e[] = { expected[0].data(), expected[1].data(), expected[2].data() };
                SampleType* o[] = { output[0].data(), output[1].data(), output[2].data() };
                juce::dsp::AudioBlock<SampleType> expectedBlock (e, channels, length), outputBlock (o, channels, length);

                if (runRoad)
                {
                    for (size_t ch = 0; ch < channels; ++ch)
                        for (auto& x : expected[ch])
                            x = referenceNext.processSample ((int) ch, referenceFirst.processSample ((int) ch, x));
                    // The last channel on its own, with its states found by its index.
                    first.processRunThen (next, outputBlock.getSubsetChannelBlock (0, 2));
                    first.processRunThen (next, outputBlock.getSubsetChannelBlock (2, 1), 2);
                }
                else
                {
                    const juce::dsp::ProcessContextReplacing<SampleType> context (expectedBlock);
                    referenceFirst.process (context);
                    referenceNext.process (context);
                    first.processThen (next, juce::dsp::ProcessContextReplacing<SampleType> (outputBlock));
                }

                for (size_t ch = 0; ch < channels; ++ch)
                    for (size_t i = 0; i < length; ++i)
                        ASSERT_EQ (output[ch][i], expected[ch][i]) << "types " << (int) firstType << " then " << (int) nextType
                                                                   << ", channel " << ch << ", sample " << i;
            }
        }
}
} // namespace

TEST (QoTptOnePole, SeriesMatchesJuceFiltersOneAfterTheOther)
{
    for (const auto runRoad : { false, true })
    {
        SCOPED_TRACE (runRoad ? "run road" : "context road");
        expectSeriesSameAsJuce<float> (runRoad);
        expectSeriesSameAsJuce<double> (runRoad);
    }
}
