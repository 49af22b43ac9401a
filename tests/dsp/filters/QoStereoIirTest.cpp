/*
 * Runs a two-channel IIR section and JUCE's own filters side by side on identical noise and
 * demands equal samples. Each side owns a separate coefficients object that receives the same
 * design before a block, so a difference can only come from the processing. Filter state lives on
 * from block to block, which makes the order of designs, block lengths and channel counts part of
 * what is tested. The last case chains several sections and compares them with JUCE filters run
 * one after another.
 */
#include "dsp/filters/QoStereoIir.h"

#include "dsp/JuceTwinSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// JUCE's IIR filter, one per channel on a shared design through the processor duplicator, is the
// reference: the two-channel section stands in for it in the EQ, biquad and overdrive units, so
// it must give its results bit for bit, through designs changed in place, changes of order,
// bypassed blocks and the snapping of tiny states.
namespace
{
using Duplicator = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;
using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

// One block of the sequence: the design to load before it, its length in samples and whether the
// context is bypassed. The steps build on each other, as no filter is reset between them.
struct Step
{
    std::vector<float> design; // unnormalised b…, a…
    size_t length;
    bool bypassed;
};

// First-order designs come as arrays of four values and second-order ones as arrays of six. A
// vector lets both stand in one table, and its size then tells them apart.
template <size_t N>
std::vector<float> asVector (const std::array<float, N>& a)
{
    return { a.begin(), a.end() };
}

// Writes into the existing object instead of replacing it, so a filter holding a pointer to it
// sees the new design at its next block. JUCE's array assignment also divides by a0.
void assign (juce::dsp::IIR::Coefficients<float>& coefficients, const std::vector<float>& design)
{
    // Four values are b0, b1, a0, a1 of a first-order filter. Anything else is read as the six of
    // a second-order one, so a design must hold exactly four or six values.
    if (design.size() == 4)
        coefficients = std::array<float, 4> { design[0], design[1], design[2], design[3] };
    else
        coefficients = std::array<float, 6> { design[0], design[1], design[2], design[3], design[4], design[5] };
}

TEST (QoStereoIir, MatchesJuceFilterPerChannel)
{
    constexpr double rate = 48000.0;
    constexpr size_t channels = 2;
    // The longest step has 400 samples, within the 512 announced to prepare; the one of a single
    // sample checks that state survives a very short block. Orders run 2, 2, 2, 1, 1, 2, 2, so the
    // order changes twice, before the fourth step and before the sixth.
    const Step steps[] = {
        { asVector (Designs::makeLowPass (rate, 1200.0f, 0.9f)), 300, false },
        { asVector (Designs::makePeakFilter (rate, 300.0f, 4.0f, 3.5f)), 64, false },
        { asVector (Designs::makeHighShelf (rate, 9000.0f, 0.5f, 0.3f)), 17, true },
        { asVector (Designs::makeFirstOrderHighPass (rate, 80.0f)), 200, false }, // order falls: states cleared
        { asVector (Designs::makeFirstOrderLowPass (rate, 15000.0f)), 1, false },
        { asVector (Designs::makeBandPass (rate, 5000.0f, 8.0f)), 400, false },  // order rises again
        { asVector (Designs::makeNotch (rate, 60.0f, 0.2f)), 256, false },
    };

    // Both sides start from the same low-pass in separate objects. Sharing one would hide a filter
    // that altered its coefficients.
    Duplicator reference (new juce::dsp::IIR::Coefficients<float> (Designs::makeLowPass (rate, 1200.0f, 0.9f)));
    QoStereoIir filter (new juce::dsp::IIR::Coefficients<float> (Designs::makeLowPass (rate, 1200.0f, 0.9f)));
    const juce::dsp::ProcessSpec spec { rate, 512, (juce::uint32) channels };
    reference.prepare (spec);
    filter.prepare (spec);

    // A fixed seed makes each run repeat the same noise, so a failing sample index can be found
    // again.
    juce::Random random (61);
    for (const auto& s : steps)
    {
        // Each owner redesigns its one shared object in place, as the units do.
        assign (*reference.state, s.design);
        assign (*filter.state, s.design);

        auto expected = jucetwin::fadingNoise<float, channels> (random, s.length);
        // A copy of the input taken before either filter runs, since both work in place.
        auto output = expected;
        // The blocks only point into these arrays and own no samples, so expected and output must
        // stay alive and unresized until the comparison.
        float* e[] = { expected[0].data(), expected[1].data() };
        float* o[] = { output[0].data(), output[1].data() };
        juce::dsp::AudioBlock<float> expectedBlock (e, channels, s.length), outputBlock (o, channels, s.length);
        juce::dsp::ProcessContextReplacing<float> expectedContext (expectedBlock), outputContext (outputBlock);
        expectedContext.isBypassed = outputContext.isBypassed = s.bypassed;
        reference.process (expectedContext);
        filter.process (outputContext);

        // Equality is exact: a result one rounding step away fails, so even a different order of
        // the same float operations can break this.
        for (size_t ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < s.length; ++i)
                ASSERT_EQ (output[ch][i], expected[ch][i])
                    << "design of " << s.design.size() << " values, channel " << ch << ", sample " << i;
    }
}

TEST (QoStereoIir, OneChannelBlockRunsTheFirstChannelAlone)
{
    constexpr double rate = 44100.0;
    const auto design = Designs::makeHighPass (rate, 500.0f, 2.0f);
    Duplicator reference (new juce::dsp::IIR::Coefficients<float> (design));
    QoStereoIir filter (new juce::dsp::IIR::Coefficients<float> (design));
    // Both are prepared for two channels and then also given blocks of one, so the block, not the
    // spec, decides how many channels run.
    reference.prepare ({ rate, 128, 2 });
    filter.prepare ({ rate, 128, 2 });

    juce::Random random (7);
    // Channel 1 first runs in the second block, so it starts from cleared state there, while
    // channel 0 carries its state through all three.
    for (size_t channels : { 1u, 2u, 1u })
    {
        auto expected = jucetwin::fadingNoise<float, 2> (random, 128);
        auto output = expected;
        float* e[] = { expected[0].data(), expected[1].data() };
        float* o[] = { output[0].data(), output[1].data() };
        juce::dsp::AudioBlock<float> expectedBlock (e, channels, 128), outputBlock (o, channels, 128);
        reference.process (juce::dsp::ProcessContextReplacing<float> (expectedBlock));
        filter.process (juce::dsp::ProcessContextReplacing<float> (outputBlock));
        // Compares both arrays even when one channel ran. The reference leaves the second one as
        // it was, so a section that wrote to it would fail here.
        EXPECT_EQ (output, expected) << channels << " channels";
    }
}

// The EQ units run their stages as one chain, sample by sample: the result must be that of
// the framework filters run stage after stage, through redesigns and a change of order.
TEST (QoStereoIir, ChainMatchesJuceFiltersStageAfterStage)
{
    constexpr double rate = 44100.0;
    constexpr size_t channels = 2, length = 256, numStages = 5;
    // Between the two sets only the third stage changes order, from a second-order peak to a
    // first-order low-pass. The others keep their order and only get new values.
    const std::vector<float> designs[][numStages] = {
        { asVector (Designs::makeFirstOrderHighPass (rate, 40.0f)), asVector (Designs::makeLowShelf (rate, 200.0f, 0.7f, 2.0f)),
          asVector (Designs::makePeakFilter (rate, 1000.0f, 1.5f, 0.5f)), asVector (Designs::makeHighShelf (rate, 6000.0f, 0.7f, 1.6f)),
          asVector (Designs::makeFirstOrderLowPass (rate, 16000.0f)) },
        { asVector (Designs::makeFirstOrderHighPass (rate, 400.0f)), asVector (Designs::makeLowShelf (rate, 90.0f, 0.7f, 0.3f)),
          asVector (Designs::makeFirstOrderLowPass (rate, 3000.0f)), asVector (Designs::makeHighShelf (rate, 9000.0f, 2.0f, 3.0f)),
          asVector (Designs::makeFirstOrderLowPass (rate, 8000.0f)) },
    };

    std::array<Duplicator, numStages> reference;
    std::array<QoStereoIir, numStages> filters;
    // The chain call takes raw pointers, so the sections must stay in place in their array while
    // it is used.
    std::array<QoStereoIir*, numStages> chain;
    for (size_t k = 0; k < numStages; ++k)
    {
        assign (*reference[k].state, designs[0][k]);
        assign (*filters[k].state, designs[0][k]);
        reference[k].prepare ({ rate, (juce::uint32) length, (juce::uint32) channels });
        filters[k].prepare ({ rate, (juce::uint32) length, (juce::uint32) channels });
        chain[k] = &filters[k];
    }

    // Blocks of chains of every length, redesigned between them.
    const std::pair<const std::vector<float>*, size_t> blocks[] = { { designs[0], 5 }, { designs[1], 5 }, { designs[1], 4 },
                                                                    { designs[0], 3 }, { designs[1], 2 }, { designs[0], 1 } };
    juce::Random random (3);
    for (const auto& [blockDesigns, stagesRun] : blocks)
    {
        for (size_t k = 0; k < numStages; ++k)
        {
            // All five stages are redesigned even when fewer run, so a section outside the chain
            // may hold a design it has not yet processed.
            assign (*reference[k].state, blockDesigns[k]);
            assign (*filters[k].state, blockDesigns[k]);
        }

        auto expected = jucetwin::fadingNoise<float, channels> (random, length);
        auto output = expected;
        float* e[] = { expected[0].data(), expected[1].data() };
        float* o[] = { output[0].data(), output[1].data() };
        juce::dsp::AudioBlock<float> expectedBlock (e, channels, length), outputBlock (o, channels, length);
        // The reference finishes a whole block per stage before the next one starts. Each stage
        // depends only on the output of the one before, so going sample by sample through all
        // stages must give the same values.
        for (size_t k = 0; k < stagesRun; ++k)
            reference[k].process (juce::dsp::ProcessContextReplacing<float> (expectedBlock));
        QoStereoIir::processChain (chain.data(), stagesRun, outputBlock);

        EXPECT_EQ (output, expected) << stagesRun << " stages";
    }
}
} // namespace
