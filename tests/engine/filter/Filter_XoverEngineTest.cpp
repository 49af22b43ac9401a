/*
 * Renders audio through the three-band crossover engine and compares it with an analytic response
 * or with other renders of the same input. XoverRig supplies neutral bands, silent modulation
 * signals and a prepared engine. Tests change the band parameters and then usually call settle,
 * because splits, levels and gates move by ramps and a measurement taken too early would catch
 * them in motion. Since the bands are summed, several tests solo or mute bands to isolate what one
 * of them contributes.
 */
#include "engine/filter/Filter_XoverEngine.h"
#include "FilterSectionTestSupport.h"
#include "dsp/filters/FilterTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace filtertest;
using namespace filtersectiontest;

namespace xoverenginetest
{
constexpr double rate = 44100.0;
constexpr int blockSize = 256;

struct XoverRig
{
    explicit XoverRig (double sampleRate = rate)
    {
        // Neutral bands: 0 dB, no drive, no Haas, centred, fully wet.
        for (auto& band : models.filter.xoverBands)
        {
            // Level 0.5 is a gain of 1. Haas 0.5 means no delay, as the lag for lower values is
            // 0.04 · (1 − 2 · haas) seconds.
            band.level.value = 0.5f;
            band.haas.value = 0.5f;
        }
        // A new AudioBuffer has undefined contents, so without this the engine would read random
        // modulation.
        modSignals.clear();
        engine.setModSigBlk (juce::dsp::AudioBlock<float> (modSignals));
        engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    BlockProcessor processor()
    {
        return [this] (juce::dsp::AudioBlock<float>& block) { engine.process (juce::dsp::ProcessContextReplacing<float> (block)); };
    }

    // Splits the input into blocks of the prepared size, so it may be longer than one block. The
    // input is left alone and the result comes back as a new buffer.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input) { return renderInBlocks (engine, input, blockSize); }

    /** Lets the split, level and gate ramps settle. */
    void settle (int n = 22050)
    {
        // Call this after setting parameters, since the ramps move towards the values that are set
        // while it runs. The default length is half a second at 44.1 kHz.
        juce::AudioBuffer<float> silence (2, n);
        silence.clear();
        render (silence);
    }

    Models models;
    // The engine is given an AudioBlock, which points at these samples without owning them, so the
    // buffer is declared before the engine and outlives it.
    juce::AudioBuffer<float> modSignals { 56, blockSize };
    Filter_XoverEngine engine { models.filter, models.mod, models.fx, models.seq };
};

/** The second-order all-pass (s² − √2·s + 1) / (s² + √2·s + 1) at cutoff fc, through the
    bilinear transform: what a Linkwitz-Riley pair's low and high outputs sum to. */
Complex allPass (double fc, double f, double sampleRate)
{
    const auto q = 1.0 / std::sqrt (2.0);
    // With D = s² + √2·s + 1 the three outputs are 1 / D, s / D and s² / D, so this sum has the
    // numerator s² − √2·s + 1. At the cutoff, s = j, the outer terms cancel and the result is −1:
    // unity gain with the phase reversed.
    return bilinearSvf (SvfOutput::lowPass, fc, q, f, sampleRate) - std::sqrt (2.0) * bilinearSvf (SvfOutput::bandPass, fc, q, f, sampleRate)
         + bilinearSvf (SvfOutput::highPass, fc, q, f, sampleRate);
}

TEST (Filter_XoverEngine, NeutralBandsSumToAnAllPassFlatWithin005Db)
{
    // The three bands add up to the all-passes of both splits, after the drive stage's slope.
    XoverRig rig;
    rig.settle();
    // A split position p maps to 50 · 300^p Hz, so the default thirds give about 335 Hz and 2241
    // Hz. The expected response below uses the values read back from the engine.
    const auto f1 = rig.engine.getSplitHz (0), f2 = rig.engine.getSplitHz (1);
    EXPECT_NEAR (f1, 50.0 * std::pow (300.0, 0.333333), 0.5);
    EXPECT_NEAR (f2, 50.0 * std::pow (300.0, 0.666666), 2.0);

    double lowest = 1.0e9, highest = 0.0;
    for (const double f : { 20.0, 45.0, 100.0, 250.0, 334.0, 600.0, 1000.0, 2230.0, 4000.0, 8000.0, 12000.0, 16000.0, 20000.0 })
    {
        SineRun run;
        run.sampleRate = rate;
        run.settleSeconds = 0.1;
        // At 20 Hz a window of 0.1 s would hold only two cycles; 0.5 s holds ten.
        run.measureSeconds = f < 100.0 ? 0.5 : 0.1;
        const auto measured = measureSine (rig.processor(), f, run);
        const auto expected = driveZeroGain * allPass (f1, f, rate) * allPass (f2, f, rate);
        for (const auto& channel : measured)
        {
            EXPECT_TRUE (gainMatches (channel, expected, 2.0e-3, 0.3)) << f << " Hz";
            // The extremes are gathered over both channels and all frequencies, so the final check
            // covers the whole curve as well as each point.
            lowest = std::min (lowest, toDb (std::abs (channel)));
            highest = std::max (highest, toDb (std::abs (channel)));
        }
    }
    EXPECT_LT (highest - lowest, 0.05) << "flat from 20 Hz to 20 kHz";
}

TEST (Filter_XoverEngine, LevelZeroSilencesABandExactlyAndOneBoostsIt16Db)
{
    EXPECT_EQ (XoverRig().engine.levelGain (0.0f), 0.0f);
    EXPECT_NEAR (XoverRig().engine.levelGain (1.0f), std::pow (10.0, 16.0 / 20.0), 1.0e-4);
    EXPECT_NEAR (XoverRig().engine.levelGain (0.5f), 1.0, 1.0e-6);

    // A band at level 0 adds exactly what a muted band adds: nothing.
    const auto noise = makeNoise (2, 8192, 0.3f);
    auto silenced = noise, muted = noise;
    // The two rigs differ only in how the middle band is silenced, and they receive identical
    // noise, so the outputs can be compared for exact equality.
    XoverRig levelZero, mute;
    levelZero.models.filter.xoverBands[1].level.value = 0.0f;
    mute.models.filter.xoverBands[1].mute = true;
    for (auto* rig : { &levelZero, &mute })
        rig->settle();
    silenced = levelZero.render (silenced);
    muted = mute.render (muted);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            ASSERT_EQ (silenced.getSample (ch, i), muted.getSample (ch, i)) << ch << ", " << i;

    // Soloed, the low band alone: level 1 against level 0.5 is +16 dB.
    std::array<double, 2> gains {};
    for (size_t i = 0; i < 2; ++i)
    {
        XoverRig rig;
        auto& low = rig.models.filter.xoverBands[0];
        low.solo = true;
        low.level.value = i == 0 ? 0.5f : 1.0f;
        rig.settle();
        SineRun run;
        run.sampleRate = rate;
        // A very small tone keeps any curvature of the drive stage out of the result, as level 1
        // raises the signal by a factor of about 6.3.
        run.amplitude = 1.0e-4;
        gains[i] = std::abs (measureSine (rig.processor(), 150.0, run)[0]);
    }
    // Dividing the gains cancels the filter response and the drive slope, which are the same in
    // both runs.
    EXPECT_NEAR (toDb (gains[1] / gains[0]), 16.0, 0.01);
}

TEST (Filter_XoverEngine, HaasQuarterDelaysTheBandsLeftChannelBy20Ms)
{
    // Soloed, the low band reaches both channels through the same filters; at Haas 0.25 the left
    // one lags 0.04 · (1 − 0.5) s = 882 samples once the delay's glide has settled.
    XoverRig rig;
    auto& low = rig.models.filter.xoverBands[0];
    low.solo = true;
    low.haas.value = 0.25f;
    rig.settle (12 * 44100);

    // The left channel is copied to the right below, so the right output serves as the undelayed
    // reference.
    auto signal = makeNoise (2, 4096, 0.3f);
    for (int i = 0; i < signal.getNumSamples(); ++i)
        signal.setSample (1, i, signal.getSample (0, i));
    signal = rig.render (signal);

    constexpr int lag = 882;
    // Starting 1000 samples past the lag keeps i − lag within the buffer and skips the onset,
    // where the filters are still responding to the start of the noise.
    for (int i = lag + 1000; i < signal.getNumSamples(); ++i)
        ASSERT_NEAR (signal.getSample (0, i), signal.getSample (1, i - lag), 1.0e-5f) << i;
}

TEST (Filter_XoverEngine, MuteAndSoloPickTheBandsThatPlay)
{
    // The bands are summed: what plays is the sum of the soloed renders of the bands that play.
    struct Row
    {
        const char* name;
        // With no solo, each band that isn't muted plays. With solos, only the highest soloed band
        // is chosen, and a mute on that band still silences it.
        std::array<bool, 3> mute, solo, plays;
    };
    const Row rows[] = {
        { "none", { false, false, false }, { false, false, false }, { true, true, true } },
        { "low muted", { true, false, false }, { false, false, false }, { false, true, true } },
        { "mid soloed", { false, false, false }, { false, true, false }, { false, true, false } },
        { "mid soloed and muted", { false, true, false }, { false, true, false }, { false, false, false } },
        { "the highest solo wins", { false, false, false }, { true, false, true }, { false, false, true } },
        { "low soloed, high muted", { false, false, true }, { true, false, false }, { true, false, false } },
    };

    const auto input = makeNoise (2, 4096, 0.3f);
    // Each render uses a fresh, settled rig and the same input, so differences between outputs
    // come only from the mute and solo flags.
    const auto renderWith = [&input] (std::array<bool, 3> mute, std::array<bool, 3> solo)
    {
        XoverRig rig;
        for (size_t b = 0; b < 3; ++b)
        {
            rig.models.filter.xoverBands[b].mute = mute[b];
            rig.models.filter.xoverBands[b].solo = solo[b];
        }
        rig.settle();
        auto output = input;
        output = rig.render (output);
        return output;
    };

    std::array<juce::AudioBuffer<float>, 3> alone;
    for (size_t b = 0; b < 3; ++b)
    {
        std::array<bool, 3> solo {};
        solo[b] = true;
        alone[b] = renderWith ({}, solo);
    }

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto output = renderWith (row.mute, row.solo);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                float expected = 0.0f;
                for (size_t b = 0; b < 3; ++b)
                    if (row.plays[b])
                        expected += alone[b].getSample (ch, i);
                // A small tolerance is needed because adding separate renders rounds differently
                // from summing inside the engine.
                ASSERT_NEAR (output.getSample (ch, i), expected, 1.0e-6f) << ch << ", " << i;
            }
    }
}

TEST (Filter_XoverEngine, SplitsStayBelowNyquistAtLowRates)
{
    XoverRig rig (22050.0);
    // 0.9 maps to about 8480 Hz, below the limit of 0.49 · 22050 = 10804.5 Hz, so only the upper
    // split, at 15000 Hz, is held back.
    rig.models.filter.xoverPointLow = 0.9f;
    rig.models.filter.xoverPointHigh = 1.0f;
    rig.settle();
    EXPECT_FLOAT_EQ (rig.engine.getSplitHz (1), 0.49f * 22050.0f) << "15 kHz would be past Nyquist";
    EXPECT_NEAR (rig.engine.getSplitHz (0), 50.0 * std::pow (300.0, 0.9), 1.0);

    auto noise = makeNoise (2, 22050, 0.5f);
    noise = rig.render (noise);
    EXPECT_LT (peakOrInfinity (noise), 4.0f);
}

TEST (Filter_XoverEngine, ProcessResetAndRestartAllocateNothing)
{
    XoverRig rig;
    auto& bands = rig.models.filter.xoverBands;
    auto noise = makeNoise (2, blockSize, 1.0f);
    juce::dsp::AudioBlock<float> block (noise);

    // Counting starts once the rig and noise exist, and covers the parameter changes, process,
    // reset and restart.
    qotest::AllocationCounter counter;
    for (int i = 0; i < 30; ++i)
    {
        // Bands take turns, and each keeps its settings until its next turn three blocks later, so
        // mixed solo and mute states occur. The low split climbs to 0.02 · 29 = 0.58, still under
        // the default upper position of two thirds.
        auto& band = bands[(size_t) (i % 3)];
        band.drive.value = 0.1f * (float) (i % 10);
        band.haas.value = 0.03f * (float) i;
        band.pan.value = 0.07f * (float) (i % 14);
        band.mix.value = 0.5f;
        band.solo = i % 7 == 0;
        band.mute = i % 5 == 0;
        rig.models.filter.xoverPointLow = 0.02f * (float) i;
        // The output of one block is the input of the next; that is fine here because only
        // allocations are checked, not the sound.
        rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    rig.engine.reset();
    rig.engine.restart();
    EXPECT_EQ (counter.getCount(), 0u);
}
} // namespace xoverenginetest
