/*
 * Feeds sines, silence and noise through FormantBp2 and checks the output against a closed-form
 * response or against identically configured single bands. Most tests go through PreparedBand,
 * which prepares the band and hands out a callable that filters a block in place. Settings are
 * made after prepare, and the centre and level move only as blocks are processed, so a test either
 * runs audio until they settle or checks them on the way.
 */
#include "dsp/filters/FormantBp2.h"
#include "dsp/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
// The callable from processor() captures this, so it must not outlive the object. Blocks passed to
// it may hold at most 2 channels of 4096 samples, because the AudioBlock laid over the scratch
// buffer does not check its bounds.
struct PreparedBand
{
    explicit PreparedBand (double sampleRate = 44100.0) : input (2, 4096)
    {
        band.prepare (sampleRate);
    }

    /** Band-passes a copy of the block back into the block, as the vowel filter does. */
    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block)
        {
            juce::dsp::AudioBlock<float> copy (input.getArrayOfWritePointers(), block.getNumChannels(), block.getNumSamples());
            copy.copyFrom (block);
            band.processBlock (copy, block);
        };
    }

    FormantBp2 band;
    juce::AudioBuffer<float> input;
};
} // namespace

TEST (FormantBp2, SettledBandPassesItsCentreWithGainQTimesLevel)
{
    struct Row
    {
        float centre, q, level;
    };
    // The peaks to expect are Q times level: 5 · 0.891251 = 4.456, 12 · 0.039811 = 0.478 and 1 · 1
    // = 1.
    const Row rows[] = { { 730.0f, 5.0f, 0.891251f }, { 2440.0f, 12.0f, 0.039811f }, { 300.0f, 1.0f, 1.0f } };

    for (const auto& row : rows)
    {
        PreparedBand p;
        p.band.setGlideCoefficient (1.0f);
        p.band.setTargetFrequency (row.centre);
        p.band.setQ (row.q);
        p.band.setLevel (row.level);

        for (const auto f : { 1.0 * row.centre, 0.5 * row.centre, 1.6 * row.centre })
        {
            const auto expected = bilinearSvf (SvfOutput::bandPass, row.centre, row.q, f, 44100.0) * (double) row.level;
            for (const auto& gain : measureSine (p.processor(), f))
                EXPECT_TRUE (gainMatches (gain, expected)) << row.centre << " Hz, Q " << row.q << ", probe " << f;
        }

        const auto peak = measureSine (p.processor(), row.centre)[0];
        EXPECT_NEAR (std::abs (peak), row.q * row.level, 2.0e-3 * row.q * row.level);
        EXPECT_NEAR (phaseDegrees (peak), 0.0, 0.2);
    }
}

TEST (FormantBp2, CentreGlidesOneStepPerThirtyTwoSamples)
{
    PreparedBand p;
    p.band.setGlideCoefficient (0.25f);
    p.band.setTargetFrequency (1000.0f);

    juce::AudioBuffer<float> silence (2, 100);
    silence.clear();
    juce::dsp::AudioBlock<float> block (silence);

    // 100 samples are four chunks: 32, 32, 32 and 4.
    for (int steps = 4; steps <= 12; steps += 4)
    {
        p.processor() (block);
        // Each chunk covers a quarter of the remaining distance, the short one of 4 samples
        // included: 683.6 Hz after 4 steps, 899.9 Hz after 8 and 968.3 Hz after 12.
        EXPECT_NEAR (p.band.getCurrentFrequency(), 1000.0 * (1.0 - std::pow (0.75, steps)), 1.0e-3) << steps << " steps";
    }
}

TEST (FormantBp2, LevelRampsPerSampleOverFiftyMilliseconds)
{
    PreparedBand p;
    p.band.setGlideCoefficient (1.0f);
    p.band.setTargetFrequency (1000.0f);
    p.band.setQ (2.0f);
    // The result is dropped. This run leaves the band ringing at 1 kHz, so a zero found later
    // comes from the level and not from a missing signal.
    measureSine (p.processor(), 1000.0);

    p.band.setLevel (0.0f);
    juce::AudioBuffer<float> buffer (1, 2205 + 32);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, (float) std::sin (2.0 * pi * 1000.0 * i / 44100.0));
    juce::dsp::AudioBlock<float> block (buffer);
    p.processor() (block);

    // floor(0.05 · 44100) = 2205 steps, the last of which lands on zero.
    EXPECT_NE (buffer.getSample (0, 2203), 0.0f);
    // Step n of the ramp applies to index n - 1, so step 2205 falls on index 2204. The 32 samples
    // past the ramp show that the level then stays at exactly zero.
    for (int i = 2204; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.0f) << "sample " << i;
}

TEST (FormantBp2, CentreStaysBelowNyquistAtLowRates)
{
    // A 3.6 kHz formant at a 6 kHz rate would sit past Nyquist, on the far side of the
    // rational tangent's pole.
    PreparedBand p (6000.0);
    p.band.setGlideCoefficient (1.0f);
    p.band.setTargetFrequency (3600.0f);
    p.band.setQ (4.0f);

    SineRun run;
    run.sampleRate = 6000.0;
    // The cap is 2940 Hz, so the reference is designed there; probing at the cap itself should
    // give the peak gain of 4.
    const auto capped = 0.49 * 6000.0;
    for (const auto f : { capped, 1000.0 })
        for (const auto& gain : measureSine (p.processor(), f, run))
            EXPECT_TRUE (gainMatches (gain, bilinearSvf (SvfOutput::bandPass, capped, 4.0, f, 6000.0), 2.0e-3, 0.3)) << f << " Hz";
}

// The vowel filter runs its bands in one pass: each band's output must be what that band alone
// gives, block after block, through gliding centres, ramping levels and a change of channels.
TEST (FormantBp2, BandsInOnePassMatchEachBandAlone)
{
    constexpr size_t numBands = 3, length = 100;
    std::array<FormantBp2, numBands> together, alone;
    const std::array<float, numBands> centres { 730.0f, 1090.0f, 2440.0f }, levels { 1.0f, 0.5f, 0.1f };
    for (size_t b = 0; b < numBands; ++b)
        for (auto* band : { &together[b], &alone[b] })
        {
            band->prepare (48000.0);
            band->setTargetFrequency (centres[b]);
            band->setLevel (levels[b]);
            band->setQ (4.0f + (float) b);
            // One block of four chunks covers 1 - 0.7^4 = 76 % of the way to each centre, so the
            // first blocks are compared in mid-glide.
            band->setGlideCoefficient (0.3f);
        }

    juce::Random random (11);
    juce::AudioBuffer<float> input (2, (int) length), expected (2 * numBands, (int) length), output (2 * numBands, (int) length);
    // The first round has two channels and so fills all six channels of both buffers. In the mono
    // round channels 1, 3 and 5 keep the samples of the round before, which already matched, so
    // whole buffers can be compared.
    for (const size_t channels : { 2u, 2u, 1u, 2u })
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < (int) length; ++i)
                input.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
        const auto in = juce::dsp::AudioBlock<const float> (input).getSubsetChannelBlock (0, channels);

        std::array<FormantBp2*, numBands> bands;
        std::array<juce::dsp::AudioBlock<float>, numBands> outputs;
        for (size_t b = 0; b < numBands; ++b)
        {
            auto expectedBlock = juce::dsp::AudioBlock<float> (expected).getSubsetChannelBlock (2 * b, channels);
            alone[b].processBlock (in, expectedBlock);
            bands[b] = &together[b];
            outputs[b] = juce::dsp::AudioBlock<float> (output).getSubsetChannelBlock (2 * b, channels);
        }
        FormantBp2::processBands (bands, in, outputs);

        for (int ch = 0; ch < expected.getNumChannels(); ++ch)
            for (int i = 0; i < (int) length; ++i)
                ASSERT_EQ (output.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;
    }
}
