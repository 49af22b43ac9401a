/*
 * Measures QoBandpass2 with sines and compares gain and phase with the bilinear band-pass
 * response, whose peak equals Q. Cutoff and resonance are plain fields that the filter reads in
 * prepare or update, so a test sets them first and then calls one of the two. PreparedBandpass
 * does this once and offers the in-place processing that measureSine needs.
 */
#include "dsp/filters/QoBandpass2.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
struct PreparedBandpass
{
    PreparedBandpass (float cutoff, float q, double sampleRate = 44100.0)
    {
        // Both fields must be set before prepare, since no update follows here and the tests
        // expect the first block to use them already.
        bandpass.cutoff = cutoff;
        bandpass.resonance = q;
        bandpass.prepare (makeSpec (sampleRate));
    }

    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block)
        { bandpass.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    QoBandpass2 bandpass;
};
} // namespace

TEST (QoBandpass2, PeaksAtQWithZeroPhaseAndFallsThreeDecibelsAtTheBandEdges)
{
    struct Row
    {
        float cutoff, q;
    };
    const Row rows[] = { { 1000.0f, 0.70710677f }, { 300.0f, 4.0f }, { 5000.0f, 10.0f }, { 12000.0f, 2.0f } };

    for (const auto& row : rows)
    {
        PreparedBandpass p (row.cutoff, row.q);

        for (const auto& gain : measureSine (p.processor(), row.cutoff))
        {
            EXPECT_NEAR (std::abs (gain), row.q, row.q * 2.0e-3) << row.cutoff << " Hz, Q " << row.q;
            EXPECT_NEAR (phaseDegrees (gain), 0.0, 0.2) << row.cutoff << " Hz, Q " << row.q;
        }

        const auto [lower, upper] = bandEdges (row.cutoff, row.q, 44100.0);
        // A second-order band-pass leads by 45 degrees at its lower half-power edge and lags by 45
        // at its upper one.
        for (const auto& [edge, phase] : { std::pair { lower, 45.0 }, std::pair { upper, -45.0 } })
        {
            const auto gain = measureSine (p.processor(), edge)[1];
            // Dividing by Q measures the drop from the peak: at 300 Hz with Q 4 the edge gain is 4
            // / √2 = 2.83, which is 3.01 dB below 4.
            EXPECT_NEAR (toDb (std::abs (gain) / row.q), -3.0103, 0.02) << edge << " Hz edge of " << row.cutoff << " Hz, Q " << row.q;
            EXPECT_NEAR (phaseDegrees (gain), phase, 0.2) << edge << " Hz edge of " << row.cutoff << " Hz, Q " << row.q;
        }
    }
}

TEST (QoBandpass2, ResponseIsTheBilinearBandPassAcrossTheSpectrum)
{
    PreparedBandpass p (800.0f, 3.0f);
    for (const auto f : { 50.0, 200.0, 650.0, 1100.0, 4000.0, 15000.0 })
        for (const auto& gain : measureSine (p.processor(), f))
            EXPECT_TRUE (gainMatches (gain, bilinearSvf (SvfOutput::bandPass, 800.0, 3.0, f, 44100.0))) << f << " Hz";

    // A new centre takes effect at the next update, with the filter state carried over.
    p.bandpass.cutoff = 2500.0f;
    p.bandpass.resonance = 1.5f;
    p.bandpass.update();
    for (const auto& gain : measureSine (p.processor(), 2500.0))
        EXPECT_TRUE (gainMatches (gain, { 1.5, 0.0 }));
}

TEST (QoBandpass2, DesignFrequencyStaysBelowNyquistAtLowHostRates)
{
    for (const auto sampleRate : { 22050.0, 32000.0 })
    {
        PreparedBandpass p (22000.0f, 2.0f, sampleRate);
        // The design is expected at 10804.5 Hz and 15680 Hz. The probe at the cap checks the peak
        // of 2, and the one at a third of it checks the slope below.
        const auto capped = 0.49 * sampleRate;

        SineRun run;
        run.sampleRate = sampleRate;
        for (const auto f : { capped, capped / 3.0 })
            for (const auto& gain : measureSine (p.processor(), f, run))
                EXPECT_TRUE (gainMatches (gain, bilinearSvf (SvfOutput::bandPass, capped, 2.0, f, sampleRate)))
                    << sampleRate << " Hz rate, probe " << f << " Hz";
    }
}

TEST (QoBandpass2, BypassedContextLeavesTheBlockUnchangedAndProcessAllocatesNothing)
{
    PreparedBandpass p (1000.0f, 2.0f);
    auto buffer = makeNoise (2, 256, 1.0f);
    // This copy allocates, so it is made before the counter exists.
    const auto original = buffer;
    juce::dsp::AudioBlock<float> block (buffer);
    juce::dsp::ProcessContextReplacing<float> bypassed (block);
    bypassed.isBypassed = true;

    qotest::AllocationCounter counter;
    p.bandpass.process (bypassed);
    p.bandpass.update();
    EXPECT_EQ (counter.getCount(), 0u);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), original.getSample (ch, i));

    // The bypassed call shows nothing about the filtering path, so the active one gets a counter
    // of its own.
    qotest::AllocationCounter processCounter;
    p.bandpass.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (processCounter.getCount(), 0u);
}
