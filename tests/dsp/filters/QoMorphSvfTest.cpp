/*
 * Checks a two-channel filter that crossfades between low-pass, band-pass and high-pass outputs,
 * mostly by comparing sine gains measured through it with the transfer function of a bilinear
 * state-variable filter. The audio cases prepare the filter before any setting, then run blocks in
 * place through a JUCE replacing context. Around these comparisons stand checks of the
 * coefficients and morph weights, of the limits on cutoff and spread, of loud input, of bypass and
 * of heap use.
 */
#include "dsp/filters/QoMorphSvf.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
// One over the square root of two as a float. Low-pass and high-pass gain at the cutoff equals Q,
// so this value puts both at 20 log10 (0.7071) = -3.01 dB there.
constexpr float butterworthQ = 0.70710677f;

struct PreparedSvf
{
    // Preparing here gives every new instance a filter with no memory of an earlier row. The morph
    // is left alone, and the cases that never set it expect the pure low-pass.
    explicit PreparedSvf (double sampleRate = 44100.0)
    {
        svf.prepare (makeSpec (sampleRate));
    }

    // The callback captures this, so it must not outlive the struct. It filters the block in
    // place, and the filter keeps its state between calls, as a measurement spread over several
    // blocks needs.
    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block)
        { svf.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    QoMorphSvf svf;
};

/** The linear response expected of a morph position: the crossfade of the outputs it names. */
Complex morphResponse (float morph, double cutoff, double q, double f, double sampleRate)
{
    // The responses are complex, so the blend below takes phase into account. At the cutoff the
    // low-pass lies at -90 degrees and the band-pass at 0, so their magnitudes cannot simply be
    // added.
    const auto lp = bilinearSvf (SvfOutput::lowPass, cutoff, q, f, sampleRate);
    const auto bp = bilinearSvf (SvfOutput::bandPass, cutoff, q, f, sampleRate);
    const auto hp = bilinearSvf (SvfOutput::highPass, cutoff, q, f, sampleRate);

    if (morph <= 0.0f)
        return lp;
    // Morph 0.25 gives 0.5 lp + 0.5 bp. At 0.5 the next branch takes over with weights 1 and 0,
    // the limit this one approaches, so the curve has no jump.
    if (morph < 0.5f)
        return (1.0 - 2.0 * morph) * lp + 2.0 * morph * bp;
    // Morph 0.75 gives (2 - 1.5) = 0.5 bp and (1.5 - 1) = 0.5 hp.
    if (morph < 1.0f)
        return (2.0 - 2.0 * morph) * bp + (2.0 * morph - 1.0) * hp;
    return hp;
}
} // namespace

TEST (QoMorphSvf, CoefficientsAtOneKilohertzMatchTheWorkedExample)
{
    PreparedSvf p;
    p.svf.setCutoffReso (1000.0f, butterworthQ, 0.0f);

    for (size_t ch = 0; ch < 2; ++ch)
    {
        // g = tan (pi * 1000 / 44100) = 0.071359, R2 = 1 / Q = 1.41421 and h = 1 / (1 + R2 * g + g
        // * g) = 1 / 1.106008 = 0.904152. Spread is zero, so both channels must hold the same
        // values.
        EXPECT_NEAR (p.svf.getG (ch), 0.07135868f, 1.0e-7f);
        EXPECT_NEAR (p.svf.getH (ch), 0.9041522f, 1.0e-7f);
        EXPECT_NEAR (p.svf.getR2 (ch), 1.4142135f, 1.0e-6f);
    }
}

TEST (QoMorphSvf, MorphCrossfadesLowBandHigh)
{
    struct Row
    {
        float morph, lp, bp, hp;
    };
    // Rows 1.5 and -0.5 lie outside the morph range and must give the weights of the nearer end,
    // not extrapolated or negative ones.
    const Row rows[] = {
        { 0.0f, 1.0f, 0.0f, 0.0f },  { 0.25f, 0.5f, 0.5f, 0.0f }, { 0.5f, 0.0f, 1.0f, 0.0f },
        { 0.75f, 0.0f, 0.5f, 0.5f }, { 1.0f, 0.0f, 0.0f, 1.0f },  { 1.5f, 0.0f, 0.0f, 1.0f },
        { -0.5f, 1.0f, 0.0f, 0.0f },
    };

    // The weights depend on the morph alone, so this filter needs neither prepare nor a cutoff.
    QoMorphSvf svf;
    for (const auto& row : rows)
    {
        svf.setMorph (row.morph);
        EXPECT_FLOAT_EQ (svf.getLowPassWeight(), row.lp) << "morph " << row.morph;
        EXPECT_FLOAT_EQ (svf.getBandPassWeight(), row.bp) << "morph " << row.morph;
        EXPECT_FLOAT_EQ (svf.getHighPassWeight(), row.hp) << "morph " << row.morph;
    }

    // 1/64 is exact in binary, so the float counter gathers no error and the last pass tests
    // exactly 1.0.
    for (float m = 0.0f; m <= 1.0f; m += 1.0f / 64.0f)
    {
        svf.setMorph (m);
        EXPECT_NEAR (svf.getLowPassWeight() + svf.getBandPassWeight() + svf.getHighPassWeight(), 1.0f, 1.0e-6f);
    }
}

TEST (QoMorphSvf, SmallSignalResponseIsTheBilinearStateVariableFilter)
{
    struct Row
    {
        float morph;
        float q;
        double frequency;
    };
    const Row rows[] = {
        { 0.0f, butterworthQ, 1000.0 }, { 0.0f, butterworthQ, 250.0 }, { 0.0f, 2.0f, 4000.0 },
        { 0.5f, 2.0f, 1000.0 },         { 0.5f, 2.0f, 500.0 },         { 0.5f, 0.5f, 3000.0 },
        { 1.0f, butterworthQ, 1000.0 }, { 1.0f, butterworthQ, 8000.0 }, { 1.0f, 4.0f, 300.0 },
        { 0.25f, 1.0f, 700.0 },         { 0.75f, 1.0f, 1500.0 },
    };

    for (const auto& row : rows)
    {
        PreparedSvf p;
        // With no spread both channels share one cutoff, which is why the gain of each channel is
        // compared with the same expected value below.
        p.svf.setCutoffReso (1000.0f, row.q, 0.0f);
        p.svf.setMorph (row.morph);

        const auto gains = measureSine (p.processor(), row.frequency);
        const auto expected = morphResponse (row.morph, 1000.0, row.q, row.frequency, 44100.0);
        for (const auto& gain : gains)
            EXPECT_TRUE (gainMatches (gain, expected)) << "morph " << row.morph << ", Q " << row.q << ", " << row.frequency << " Hz";
    }

    // The named points of the design: -3 dB and -90 degrees for the Butterworth low-pass at
    // its cutoff, +90 degrees for the high-pass, and a band-pass peak of Q at zero phase.
    PreparedSvf lowPass;
    lowPass.svf.setCutoffReso (1000.0f, butterworthQ, 0.0f);
    const auto lp = measureSine (lowPass.processor(), 1000.0)[0];
    EXPECT_NEAR (toDb (std::abs (lp)), -3.0103, 0.01);
    EXPECT_NEAR (phaseDegrees (lp), -90.0, 0.2);

    PreparedSvf highPass;
    highPass.svf.setCutoffReso (1000.0f, butterworthQ, 0.0f);
    highPass.svf.setMorph (1.0f);
    const auto hp = measureSine (highPass.processor(), 1000.0)[0];
    EXPECT_NEAR (toDb (std::abs (hp)), -3.0103, 0.01);
    EXPECT_NEAR (phaseDegrees (hp), 90.0, 0.2);

    PreparedSvf bandPass;
    bandPass.svf.setCutoffReso (1000.0f, 3.0f, 0.0f);
    bandPass.svf.setMorph (0.5f);
    const auto bp = measureSine (bandPass.processor(), 1000.0)[0];
    EXPECT_NEAR (std::abs (bp), 3.0, 3.0e-3);
    EXPECT_NEAR (phaseDegrees (bp), 0.0, 0.2);
}

TEST (QoMorphSvf, SpreadMovesOnlyChannelOneAndIsBounded)
{
    struct Row
    {
        float spread;
        double channelOneCutoff;
    };
    const auto ceiling = 0.49 * 44100.0;
    // Channel 1 runs at cutoff * 2^spread, held between 20 Hz and 0.49 of the sample rate. Spread
    // 1 gives 2000 Hz and -1 gives 500 Hz; -10 would give 0.98 Hz and stops at 20, while 6 would
    // give 64000 Hz and stops at 21609.
    const Row rows[] = { { 1.0f, 2000.0 }, { -1.0f, 500.0 }, { 2.5f, 1000.0 * std::pow (2.0, 2.5) },
                         { -10.0f, 20.0 }, { 6.0f, ceiling } };

    for (const auto& row : rows)
    {
        PreparedSvf p;
        p.svf.setCutoffReso (1000.0f, butterworthQ, row.spread);

        // The low-pass is -3 dB at its own cutoff: probe channel 1 there.
        const auto gains = measureSine (p.processor(), row.channelOneCutoff);
        // Channel 0 is probed at the cutoff of channel 1 but compared with a filter still at 1000
        // Hz, so a spread leaking into it would show.
        EXPECT_TRUE (gainMatches (gains[0], bilinearSvf (SvfOutput::lowPass, 1000.0, butterworthQ, row.channelOneCutoff, 44100.0)))
            << "channel 0, spread " << row.spread;
        EXPECT_TRUE (gainMatches (gains[1], bilinearSvf (SvfOutput::lowPass, row.channelOneCutoff, butterworthQ, row.channelOneCutoff, 44100.0)))
            << "channel 1, spread " << row.spread;
        EXPECT_NEAR (toDb (std::abs (gains[1])), -3.0103, 0.01) << "spread " << row.spread;
    }

    // Without spread both channels run one coefficient set: equal input, equal output.
    PreparedSvf p;
    p.svf.setCutoffReso (700.0f, 3.0f, 0.0f);
    p.svf.setMorph (0.3f);
    auto buffer = makeNoise (1, 512, 0.5f);
    // The true argument keeps the existing samples while the buffer grows; without it the noise in
    // channel 0 could be lost before it is copied to channel 1.
    buffer.setSize (2, 512, true);
    buffer.copyFrom (1, 0, buffer, 0, 0, 512);
    juce::dsp::AudioBlock<float> block (buffer);
    p.svf.process (juce::dsp::ProcessContextReplacing<float> (block));
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "sample " << i;
}

TEST (QoMorphSvf, LoudInputLeavesTheBandPassWithinUnitMagnitude)
{
    for (const auto q : { 0.7f, 4.0f, 20.0f })
    {
        for (const auto morph : { 0.0f, 0.5f, 1.0f })
        {
            PreparedSvf p;
            // Spread 0.5 puts channel 1 at about 2828 Hz, so two different designs meet the loud
            // noise in one run.
            p.svf.setCutoffReso (2000.0f, q, 0.5f);
            p.svf.setMorph (morph);
            auto buffer = makeNoise (2, 4096, 100.0f, (int) (q * 10.0f));
            juce::dsp::AudioBlock<float> block (buffer);
            p.svf.process (juce::dsp::ProcessContextReplacing<float> (block));

            const auto peak = peakOrInfinity (buffer);
            EXPECT_TRUE (std::isfinite (peak)) << "Q " << q << ", morph " << morph;
            // Only the pure band-pass has to stay within 1, although the noise is made at level
            // 100. For the two other outputs a finite peak is enough.
            if (morph == 0.5f)
            {
                EXPECT_LE (peak, 1.0f) << "Q " << q;
            }
        }
    }
}

TEST (QoMorphSvf, DesignFrequencyStaysBelowNyquistAtLowHostRates)
{
    for (const auto sampleRate : { 22050.0, 32000.0 })
    {
        for (const auto requested : { 22000.0f, 40000.0f })
        {
            PreparedSvf p (sampleRate);
            p.svf.setCutoffReso (requested, butterworthQ, 1.0f);
            // The cap is 10804.5 Hz at 22050 Hz and 15680 Hz at 32000 Hz. Both requested cutoffs
            // exceed it even before the spread doubles them for channel 1, so both channels must
            // end on the same capped design.
            const auto capped = 0.49 * sampleRate;
            EXPECT_FLOAT_EQ (p.svf.getCutoffCeiling(), (float) capped);

            SineRun run;
            // The measurement has to use the rate the filter was prepared with, or the probe would
            // land on another frequency relative to the design.
            run.sampleRate = sampleRate;
            const auto probe = capped / 4.0;
            const auto gains = measureSine (p.processor(), probe, run);
            for (const auto& gain : gains)
                EXPECT_TRUE (gainMatches (gain, bilinearSvf (SvfOutput::lowPass, capped, butterworthQ, probe, sampleRate)))
                    << sampleRate << " Hz rate, " << requested << " Hz asked";

            // Noise at level 10 near the highest allowed cutoff: an unstable design would grow far
            // beyond the bound of 100 within 8192 samples.
            auto loud = makeNoise (2, 8192, 10.0f);
            juce::dsp::AudioBlock<float> block (loud);
            p.svf.process (juce::dsp::ProcessContextReplacing<float> (block));
            EXPECT_LT (peakOrInfinity (loud), 100.0f);
        }
    }
}

TEST (QoMorphSvf, BypassedContextLeavesTheBlockUnchanged)
{
    PreparedSvf p;
    auto buffer = makeNoise (2, 256, 1.0f);
    // Copying an AudioBuffer copies its samples, so this stays intact while the block writes into
    // the first buffer.
    const auto original = buffer;
    juce::dsp::AudioBlock<float> block (buffer);
    juce::dsp::ProcessContextReplacing<float> context (block);
    context.isBypassed = true;
    p.svf.process (context);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), original.getSample (ch, i));
}

TEST (QoMorphSvf, UpdateAndProcessAllocateNothing)
{
    PreparedSvf p;
    auto buffer = makeNoise (2, 64, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);

    // Starts after the buffer and the filter have been set up, so their allocations are not
    // counted, only those of the two setters and of process.
    qotest::AllocationCounter counter;
    p.svf.setCutoffReso (500.0f, 2.0f, -0.5f);
    p.svf.setMorph (0.6f);
    p.svf.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (counter.getCount(), 0u);
}
