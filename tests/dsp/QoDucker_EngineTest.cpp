#include "dsp/QoDucker_Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

/** A prepared ducker at a ducking amount and release control. */
struct Ducker
{
    Ducker (float amount, float release = 0.5f)
    {
        ducker.prepare ({ rate, (juce::uint32) blockSize, 2 });
        ducker.setAmount (amount);
        ducker.setReleaseControl (release);
    }

    /** Pushes `blocks` blocks of constant left and right source values; returns the gain curve
        of every pushed sample. */
    std::vector<float> push (float left, float right, int blocks, int channels = 2)
    {
        juce::AudioBuffer<float> source (channels, blockSize);
        std::vector<float> gains;
        for (int b = 0; b < blocks; ++b)
        {
            juce::FloatVectorOperations::fill (source.getWritePointer (0), left, blockSize);
            if (channels > 1)
                juce::FloatVectorOperations::fill (source.getWritePointer (1), right, blockSize);
            ducker.pushSourceSamples (juce::dsp::AudioBlock<const float> (source));
            gains.insert (gains.end(), ducker.getGain(), ducker.getGain() + blockSize);
        }
        return gains;
    }

    QoDucker_Engine ducker;
};
} // namespace

TEST (QoDucker_Engine, SettledGainFollowsTheRmsLevelTimesTheDepth)
{
    // A constant source settles the RMS envelope at its magnitude within a second (the 100 ms
    // attack smooths the square with a 16 ms time constant). Full amount is depth 10, so the
    // wet signal is muted from a level of 0.1 on; a stereo source counts as (L + R) × 0.707.
    struct Case
    {
        const char* name;
        float amount, left, right;
        int channels;
        float gain;
    };
    const Case cases[] = {
        { "amount 0 leaves the wet whole", 0.0f, 0.9f, 0.9f, 2, 1.0f },
        { "full amount at 0.1 mutes", 1.0f, 0.1f, 0.0f, 1, 0.0f },
        { "full amount at 0.05 halves", 1.0f, -0.05f, 0.0f, 1, 0.5f },
        { "full amount, loud: muted", 1.0f, 0.8f, 0.8f, 2, 0.0f },
        { "stereo sum of 0.02 and 0.03", 1.0f, 0.02f, 0.03f, 2, 1.0f - 10.0f * 0.05f * 0.707f },
        { "left = -right sums to nothing", 1.0f, 0.5f, -0.5f, 2, 1.0f },
        { "half amount: depth 10 x 0.5^1.3", 0.5f, 0.05f, 0.0f, 1, 1.0f - 10.0f * std::pow (0.5f, 1.3f) * 0.05f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Ducker d (c.amount);
        const auto gains = d.push (c.left, c.right, 100, c.channels);
        EXPECT_NEAR (gains.back(), c.gain, 2.0e-3f);
    }
}

TEST (QoDucker_Engine, GainRecoversAtTheReleaseLawsRate)
{
    // From a settled, fully muting level of 0.1 the source stops: the squared envelope falls
    // by c = exp (−2π·1000 / (fs · release ms)) per sample, so the gain after n samples is
    // 1 − c^(n/2). The release control spans 20.1 ms to 1500 ms: 20.1 + 1479.9 (124^r − 1) / 123.
    for (const float control : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (control);
        Ducker d (1.0f, control);
        d.push (0.1f, 0.0f, 100, 1);
        const auto gains = d.push (0.0f, 0.0f, 100, 1);

        const auto releaseMs = 20.1 + 1479.9 * (std::pow (124.0, (double) control) - 1.0) / 123.0;
        EXPECT_NEAR (d.ducker.getReleaseMs(), releaseMs, 1.0e-3 * releaseMs);
        const auto c = std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / (rate * releaseMs));
        for (const int n : { 1, 200, 2000, 20000, 47999 })
            EXPECT_NEAR (gains[(size_t) n], 1.0 - std::pow (c, (n + 1) / 2.0), 2.0e-3) << "sample " << n;
    }
}

TEST (QoDucker_Engine, ResetEmptiesTheEnvelopeAndApplyGainScalesEveryChannel)
{
    Ducker d (1.0f);
    d.push (0.05f, 0.0f, 100, 1);

    juce::AudioBuffer<float> wet (2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (wet.getWritePointer (ch), 2.0f, blockSize);
    d.ducker.applyGain (juce::dsp::AudioBlock<float> (wet));
    EXPECT_NEAR (wet.getSample (0, blockSize - 1), 1.0f, 4.0e-3f);
    EXPECT_NEAR (wet.getSample (1, blockSize - 1), 1.0f, 4.0e-3f);

    // After a reset the envelope starts from silence: the first sample of a loud source is
    // barely ducked.
    d.ducker.reset();
    EXPECT_EQ (d.ducker.getGain()[0], 0.0f);
    const auto gains = d.push (0.05f, 0.0f, 1, 1);
    EXPECT_GT (gains[0], 0.9f);
}
