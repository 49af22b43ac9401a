/*
 * Renders a synthetic decaying note through a fresh shaper in blocks and judges the result by its
 * samples or by its energy over a stretch of the note. Each rendering is a pure function of its
 * amounts, input and channel count, so two renderings can be compared sample range by sample
 * range. The last test skips the audio and reads the coefficients directly after the setters.
 */
#include "dsp/QoEnvShaper.h"
#include "dsp/DspTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** A 200 Hz tone in stereo that starts at full level at `onset` and decays with a 50 ms time
    constant: a plucked note with a sharp attack and a long sustain. */
std::vector<float> pluck (int length, int onset)
{
    std::vector<float> x ((size_t) length, 0.0f);
    for (int i = onset; i < length; ++i)
    {
        const auto t = (double) (i - onset) / rate;
        // The sine starts at phase zero, so the first peak, about 0.39, comes a quarter period (60
        // samples) after the onset.
        x[(size_t) i] = (float) (0.4 * std::exp (-t / 0.05) * std::sin (2.0 * juce::MathConstants<double>::pi * 200.0 * t));
    }
    return x;
}

// Every channel gets the same input, but only channel 0 is returned, so a difference between the
// channels would go unnoticed here.
std::vector<float> shape (float attackAmount, float sustainAmount, const std::vector<float>& input, int channels = 2)
{
    QoEnvShaper shaper;
    shaper.prepare ({ rate, (juce::uint32) blockSize, (juce::uint32) channels });
    shaper.setAttackAmount (attackAmount);
    shaper.setSustainAmount (sustainAmount);

    std::vector<float> output;
    for (size_t start = 0; start < input.size(); start += blockSize)
    {
        // The last block may be short: 20000 samples make 78 blocks of 256 and one of 32.
        const auto n = (int) std::min ((size_t) blockSize, input.size() - start);
        qotest::TestBlock b (channels, n);
        for (int ch = 0; ch < channels; ++ch)
            std::copy (input.begin() + (long) start, input.begin() + (long) start + n, b.channel (ch));
        auto view = b.block();
        shaper.process (juce::dsp::ProcessContextReplacing<float> (view));
        output.insert (output.end(), b.channel (0), b.channel (0) + n);
    }
    return output;
}

// Sum of squares over the half-open range [from, to); the caller keeps it inside the vector.
double energy (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return sum;
}
} // namespace

TEST (QoEnvShaper, NeutralAmountsOnlyRaiseTheLevelBy1point1)
{
    const auto input = pluck (20000, 500);
    for (int channels : { 1, 2 })
    {
        const auto output = shape (0.5f, 0.5f, input, channels);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ (output[i], input[i] * 1.1f) << channels << " channels, sample " << i;
    }
}

TEST (QoEnvShaper, AttackAndSustainAmountsRaiseOrLowerTheirPartOfANote)
{
    // Against the neutral setting: the onset is the first 5 ms, the sustain 100 ms to 300 ms in.
    constexpr int onset = 500, attackEnd = onset + 240, sustainFrom = onset + 4800, sustainTo = onset + 14400;
    const auto input = pluck (20000, onset);
    const auto neutral = shape (0.5f, 0.5f, input);

    struct Case
    {
        const char* name;
        float attack, sustain;
        int from, to;
        bool louder;
    };
    const Case cases[] = {
        { "attack up", 1.0f, 0.5f, onset, attackEnd, true },
        { "attack down", 0.005f, 0.5f, onset, attackEnd, false },
        { "sustain up", 0.5f, 1.0f, sustainFrom, sustainTo, true },
        { "sustain down", 0.5f, 0.01f, sustainFrom, sustainTo, false },
    };
    for (const auto& c : cases)
    {
        // Dividing by the neutral rendering over the same range cancels the note's own decay and
        // the fixed 1.1 gain. An energy ratio of 1.5 is about 1.22 in amplitude, and 0.67 is
        // roughly its inverse.
        const auto ratio = energy (shape (c.attack, c.sustain, input), c.from, c.to) / energy (neutral, c.from, c.to);
        if (c.louder)
            EXPECT_GT (ratio, 1.5) << c.name;
        else
            EXPECT_LT (ratio, 0.67) << c.name;
    }
}

TEST (QoEnvShaper, CoefficientsMeetAtTheNeutralAmount)
{
    QoEnvShaper shaper;
    // The tolerance is relative, 0.02 % of the expected value, which must therefore be positive.
    const auto near = [] (const std::array<float, 2>& pair, float a, float b)
    {
        EXPECT_NEAR (pair[0], a, 2.0e-4f * a);
        EXPECT_NEAR (pair[1], b, 2.0e-4f * b);
    };

    // One amount sits at neutral and one just below it, so a jump between the two sides would
    // show.
    for (float p : { 0.5f, 0.49999f })
    {
        shaper.setAttackAmount (p);
        near (shaper.getAttackCoefficients(), QoEnvShaper::neutralAttack, QoEnvShaper::neutralAttack);
        shaper.setSustainAmount (p);
        near (shaper.getSustainReleases(), QoEnvShaper::neutralRelease, QoEnvShaper::neutralRelease);
    }

    // Away from neutral only one of the pair moves: the first below it, here to about 1.06e-4, and
    // the second above it.
    shaper.setAttackAmount (0.005f);
    near (shaper.getAttackCoefficients(), std::pow (10.0f, -3.975f), QoEnvShaper::neutralAttack);
    shaper.setAttackAmount (1.0f);
    near (shaper.getAttackCoefficients(), QoEnvShaper::neutralAttack, 1.0e-4f);
}
