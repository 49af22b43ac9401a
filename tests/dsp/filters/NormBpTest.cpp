/*
 * Checks NormBp mostly through its coefficients: updateCoefs moves the centre and Q one step, and
 * responseOf then evaluates the biquad at a frequency without running audio. Where the sample path
 * matters, processorOf feeds it sample by sample. Neither helper calls updateCoefs, so a test must
 * settle the filter before it measures.
 */
#include "dsp/filters/NormBp.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{
Complex responseOf (const NormBp& bp, double f)
{
    const auto& c = bp.getCoefficients();
    return biquadResponse (c.b0, c.b1, c.b2, c.a1, c.a2, f, bp.getSampleRate());
}

/** Glides the band-pass until its centre sits at the target. */
void settle (NormBp& bp)
{
    // Each update leaves 99 % of the distance, so 5000 of them leave 0.99^5000, about 1.5e-22 of
    // it. That is also far more than the 441 updates a Q ramp takes at 44.1 kHz.
    for (int i = 0; i < 5000; ++i)
        bp.updateCoefs();
}

BlockProcessor processorOf (NormBp& bp)
{
    return [&bp] (juce::dsp::AudioBlock<float>& block)
    {
        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
            for (size_t i = 0; i < block.getNumSamples(); ++i)
                block.getChannelPointer (ch)[i] = bp.processSample (block.getChannelPointer (ch)[i], (int) ch);
    };
}
} // namespace

TEST (NormBp, CentreGlidesFromTheTwentyHertzFloorOnePercentPerUpdate)
{
    NormBp bp;
    bp.prepare (44100.0);
    bp.targetFrequency = 500.0f;

    bp.updateCoefs();
    EXPECT_FLOAT_EQ (bp.getCurrentFrequency(), 5.0f);
    // Below 20 Hz the design holds at 20 Hz: unity gain and zero phase there (within the float
    // rounding of poles this close to z = 1; a 5 Hz design would be 9 dB down at 20 Hz).
    EXPECT_TRUE (gainMatches (responseOf (bp, 20.0), { 1.0, 0.0 }, 1.0e-3, 1.0));

    int done = 1;
    for (const auto updates : { 10, 100, 1000 })
    {
        for (; done < updates; ++done)
            bp.updateCoefs();
        // The first update, made above, counts towards the total. The expected centres are 47.8 Hz
        // after 10 updates, 317.0 Hz after 100 and 499.98 Hz after 1000.
        EXPECT_NEAR (bp.getCurrentFrequency(), 500.0 * (1.0 - std::pow (0.99, updates)), 0.01) << updates << " updates";
    }
}

TEST (NormBp, IsABandPassOfUnityPeakWithBilinearBandEdges)
{
    struct Row
    {
        float centre, q;
    };
    const Row rows[] = { { 100.0f, 0.5f }, { 1000.0f, 0.70710677f }, { 3000.0f, 1.6f }, { 12000.0f, 0.05f } };

    for (const auto& row : rows)
    {
        NormBp bp;
        bp.prepare (44100.0);
        bp.setQ (row.q);
        // Reset ends the Q ramp at once but also puts the centre back to 0 Hz, so it has to come
        // before settle.
        bp.reset();
        bp.targetFrequency = row.centre;
        settle (bp);

        const auto& c = bp.getCoefficients();
        // With b1 = 0 and b2 = -b0 the numerator is b0 · (1 - z^-2), which is exactly zero at DC
        // and at Nyquist.
        EXPECT_EQ (c.b1, 0.0f);
        EXPECT_EQ (c.b2, -c.b0);

        // The reference peaks at Q, so it is divided by Q to compare with a filter that peaks at
        // 1.
        for (const auto f : { 0.3 * row.centre, 1.0 * row.centre, 1.7 * row.centre })
            EXPECT_TRUE (gainMatches (responseOf (bp, f), bilinearSvf (SvfOutput::bandPass, row.centre, row.q, f, 44100.0) / (double) row.q, 1.0e-3, 0.1))
                << row.centre << " Hz, Q " << row.q << ", probe " << f;

        const auto [lower, upper] = bandEdges (row.centre, row.q, 44100.0);
        EXPECT_NEAR (toDb (std::abs (responseOf (bp, lower))), -3.0103, 0.01) << row.centre << " Hz, Q " << row.q;
        EXPECT_NEAR (toDb (std::abs (responseOf (bp, upper))), -3.0103, 0.01) << row.centre << " Hz, Q " << row.q;

        // The sample path runs these coefficients: unity gain and zero phase at the centre.
        SineRun run;
        run.settleSeconds = 1.0;
        for (const auto& gain : measureSine (processorOf (bp), row.centre, run))
            EXPECT_TRUE (gainMatches (gain, { 1.0, 0.0 })) << row.centre << " Hz, Q " << row.q;
    }
}

TEST (NormBp, QRampsOverTenMillisecondsOfUpdatesAndResetSnapsIt)
{
    NormBp bp;
    bp.prepare (44100.0); // 441 updates per ramp
    EXPECT_FLOAT_EQ (bp.getQ(), 0.707f);

    bp.setQ (4.0f);
    for (int i = 0; i < 147; ++i)
        bp.updateCoefs();
    // 147 updates are a third of the 441, so a linear ramp stands at 0.707 + 3.293 / 3 = 1.8047.
    EXPECT_NEAR (bp.getQ(), 0.707f + (4.0f - 0.707f) / 3.0f, 1.0e-4f);

    for (int i = 147; i < 441; ++i)
        bp.updateCoefs();
    EXPECT_EQ (bp.getQ(), 4.0f);

    // JUCE's smoother compares targets exactly: a target one float step away starts a new
    // ramp of its own length rather than being taken as equal.
    const auto nudged = std::nextafter (4.0f, 5.0f);
    bp.setQ (nudged);
    bp.updateCoefs();
    // One float step at 4.0 is about 4.8e-7, and a 441st part of it is lost when added to 4. Q
    // therefore reads exactly 4 until the last update of the ramp sets the target itself.
    EXPECT_EQ (bp.getQ(), 4.0f);
    for (int i = 1; i < 441; ++i)
        bp.updateCoefs();
    EXPECT_EQ (bp.getQ(), nudged);

    bp.setQ (1.0f);
    bp.updateCoefs();
    EXPECT_GT (bp.getQ(), 1.0f);
    bp.reset();
    EXPECT_EQ (bp.getQ(), 1.0f);
}

TEST (NormBp, ResetRestartsTheGlideAndLetsTheLoopRingOn)
{
    NormBp bp;
    bp.prepare (44100.0);
    bp.targetFrequency = 1000.0f;
    settle (bp);

    // An impulse followed by 99 zeros leaves channel 0 ringing, so a non-zero output for the next
    // zero input can only come from stored state.
    for (int i = 0; i < 100; ++i)
        bp.processSample (i == 0 ? 1.0f : 0.0f, 0);

    bp.reset();
    EXPECT_EQ (bp.getCurrentFrequency(), 0.0f);
    EXPECT_NE (bp.processSample (0.0f, 0), 0.0f) << "the filter state survives reset";
    EXPECT_EQ (bp.processSample (0.0f, 1), 0.0f) << "channel 1 never had input";
    EXPECT_EQ (bp.processSample (0.25f, 2), 0.25f) << "channels past the second pass unchanged";
}

TEST (NormBp, CentreStaysBelowNyquistAtLowHostRates)
{
    for (const auto sampleRate : { 22050.0, 32000.0 })
    {
        NormBp bp;
        bp.prepare (sampleRate);
        // 16 kHz lies above Nyquist at 22.05 kHz and exactly on it at 32 kHz; the centre is
        // expected at 10804.5 Hz and 15680 Hz instead.
        bp.targetFrequency = 16000.0f;
        settle (bp);

        const auto& c = bp.getCoefficients();
        // Stable biquad: both poles inside the unit circle.
        EXPECT_LT (std::abs (c.a2), 1.0f) << sampleRate;
        EXPECT_LT (std::abs (c.a1), 1.0f + c.a2) << sampleRate;
        EXPECT_TRUE (gainMatches (responseOf (bp, 0.49 * sampleRate), { 1.0, 0.0 }, 1.0e-3, 0.1)) << sampleRate;
    }
}

TEST (NormBp, UpdatesResetAndSamplesAllocateNothing)
{
    NormBp bp;
    bp.prepare (48000.0);

    // Created after prepare, so anything prepare allocates stays out of the count.
    qotest::AllocationCounter counter;
    bp.setQ (2.0f);
    bp.updateCoefs();
    for (int i = 0; i < 64; ++i)
        bp.processSample (0.1f, i & 1);
    bp.reset();
    EXPECT_EQ (counter.getCount(), 0u);
}
