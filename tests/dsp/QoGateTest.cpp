#include "dsp/QoGate.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

void setUp (QoGate& g, float threshold, float rangeDb, float attackMs = 1.0f, float releaseMs = 10.0f)
{
    g.prepare ({ rate, (juce::uint32) blockSize, 2 });
    g.setThreshold (threshold);
    g.setRangeDecibels (rangeDb);
    g.setAttackMs (attackMs);
    g.setReleaseMs (releaseMs);
}

/** Runs blocks of a stereo sine (the right channel `rightScale` times the left); returns the
    gain of the last block's largest left sample. */
float runSine (QoGate& gate, float amplitude, int blocks, float rightScale = 1.0f)
{
    qotest::TestBlock b (2, blockSize);
    float gain = 0.0f;
    for (int k = 0; k < blocks; ++k)
    {
        int peakAt = 0;
        for (int i = 0; i < blockSize; ++i)
        {
            const auto x = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (k * blockSize + i) / rate);
            b.channel (0)[i] = x;
            b.channel (1)[i] = rightScale * x;
            if (std::abs (x) > std::abs (b.channel (0)[peakAt]))
                peakAt = i;
        }
        const auto peak = b.channel (0)[peakAt];
        auto view = b.block();
        gate.process (juce::dsp::ProcessContextReplacing<float> (view));
        gain = b.channel (0)[peakAt] / peak;
    }
    return gain;
}
} // namespace

TEST (QoGate, OpensAboveTheThresholdRmsAndAttenuatesByTheRangeBelowIt)
{
    // A sine's RMS is its amplitude / √2: 0.75 → 0.53 is above a 0.5 threshold, 0.65 → 0.46 below.
    struct Case
    {
        const char* name;
        float amplitude, rangeDb, gain;
        float rightScale = 1.0f;
    };
    const Case cases[] = {
        { "open", 0.75f, -40.0f, 1.0f },
        { "closed, -20 dB", 0.65f, -20.0f, 0.1f },
        { "closed, 0 dB range", 0.65f, 0.0f, 1.0f },
        { "closed, -100 dB is silence", 0.65f, -100.0f, 0.0f },
        // The detector hears max (left, right): with the right channel a tenth of the left, its
        // RMS is 0.38 where the larger magnitude's would be 0.53, so the gate stays closed.
        { "side chain is the larger signed sample", 0.75f, -20.0f, 0.1f, 0.1f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QoGate gate;
        setUp (gate, 0.5f, c.rangeDb);
        EXPECT_NEAR (runSine (gate, c.amplitude, 40, c.rightScale), c.gain, 1.0e-4f);
        EXPECT_NEAR (gate.getGainLevel(), c.gain, 1.0e-4f);
    }
}

TEST (QoGate, RangeZeroNeverChangesTheSignalAndMinus100IsExactSilence)
{
    QoGate open, silent;
    setUp (open, 1.0f, 0.0f);
    setUp (silent, 1.0f, -100.0f);
    qotest::TestBlock noise (2, blockSize);
    juce::Random random (3);
    for (int k = 0; k < 20; ++k)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                noise.channel (ch)[i] = random.nextFloat() - 0.5f;

        auto a = noise, b = noise;
        auto viewA = a.block(), viewB = b.block();
        open.process (juce::dsp::ProcessContextReplacing<float> (viewA));
        silent.process (juce::dsp::ProcessContextReplacing<float> (viewB));
        EXPECT_EQ (a.samples (0), noise.samples (0));
        EXPECT_EQ (a.samples (1), noise.samples (1));
        if (k <= 10)
            continue;
        for (int ch = 0; ch < 2; ++ch)
            for (float x : b.samples (ch))
                ASSERT_EQ (x, 0.0f);
    }
}

TEST (QoGate, ClosesOverTheAttackTime)
{
    // Peak ballistics: one attack time after the gate starts closing, the envelope has covered
    // 1 − e^(−2π) of its way, so a −40 dB range stands at −39.925 dB.
    constexpr int attackSamples = 480; // 10 ms
    QoGate gate;
    setUp (gate, 0.5f, -40.0f, 10.0f, 10.0f);
    runSine (gate, 0.75f, 40);

    qotest::TestBlock quiet (2, 1024, 0.01f);
    auto view = quiet.block();
    gate.process (juce::dsp::ProcessContextReplacing<float> (view));

    // The 10 ms RMS needs about 56 samples to fall from 0.53 below 0.5.
    int closedFrom = 0;
    while (closedFrom < 1024 && quiet.channel (0)[closedFrom] == 0.01f)
        ++closedFrom;
    ASSERT_NEAR (closedFrom, 56, 3);
    const auto expectedDb = -40.0f * (1.0f - std::exp (-2.0f * juce::MathConstants<float>::pi));
    const auto gain = quiet.channel (0)[closedFrom + attackSamples - 1] / 0.01f;
    EXPECT_NEAR (20.0f * std::log10 (gain), expectedDb, 0.01f);
}

TEST (QoGate, GainLevelShowsAnOpenGateForSilentBlocksAndKeepsItForOneSampleBlocks)
{
    QoGate gate;
    setUp (gate, 0.5f, -40.0f);
    runSine (gate, 0.3f, 40);
    EXPECT_NEAR (gate.getGainLevel(), 0.01f, 1.0e-4f) << "closed on a quiet input";

    qotest::TestBlock one (2, 1, 0.3f);
    auto oneView = one.block();
    gate.process (juce::dsp::ProcessContextReplacing<float> (oneView));
    EXPECT_NEAR (gate.getGainLevel(), 0.01f, 1.0e-4f) << "a one-sample block leaves it";

    // Silence lets the RMS fall to 0.001 or less: the block's gain level reads 1 whatever the
    // gains (the gate itself stays closed).
    qotest::TestBlock silence (2, blockSize);
    for (int k = 0; k < 100; ++k)
    {
        auto view = silence.block();
        gate.process (juce::dsp::ProcessContextReplacing<float> (view));
    }
    EXPECT_EQ (gate.getGainLevel(), 1.0f);
    EXPECT_LE (gate.getInputLevel(), 0.001f);
}

TEST (QoGate, RangeControlLaw)
{
    struct Case
    {
        float control, decibels, tolerance;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0e-5f },
        { 0.5f, -14.807254f, 0.002f },       // 20 log10 (1 / 5.5)
        { 126.0f / 127.0f, -19.938f, 0.002f }, // the last point before the table's drop
        { 0.999999f, -97.86f, 0.3f },      // float rounding of the last segment's fraction
        { 1.0f, -100.0f, 0.0f },             // the table's 1e-8 is −160 dB, floored
    };
    const QoGate gate;
    for (const auto& c : cases)
        EXPECT_NEAR (gate.rangeDecibelsAt (c.control), c.decibels, c.tolerance) << c.control;
}
