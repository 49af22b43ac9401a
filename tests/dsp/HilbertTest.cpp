#include "dsp/Hilbert.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

/** The phase by which the imaginary copy of a sine leads the real one, in degrees, and both
    copies' gains, measured on channel 1 after the filters settle. */
struct Split
{
    double leadDegrees, realGain, imagGain;
};

Split measure (double hz)
{
    constexpr int block = 480, blocks = 100;
    Hilbert hilbert;
    juce::AudioBuffer<float> io (2, block), real (2, block), imag (2, block);
    std::vector<float> re, im;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < block; ++i)
            for (int ch = 0; ch < 2; ++ch)
                io.setSample (ch, i, (float) std::sin (juce::MathConstants<double>::twoPi * hz * (b * block + i) / rate));
        juce::dsp::AudioBlock<float> ioBlock (io), realBlock (real), imagBlock (imag);
        hilbert.processBlock (ioBlock, realBlock, imagBlock, block);
        re.insert (re.end(), real.getReadPointer (1), real.getReadPointer (1) + block);
        im.insert (im.end(), imag.getReadPointer (1), imag.getReadPointer (1) + block);
    }
    // 0.5 s: whole cycles of every tested frequency.
    const auto start = (int) re.size() - 24000;
    const auto r = filtertest::toneAt (re.data(), start, 24000, hz, rate);
    const auto m = filtertest::toneAt (im.data(), start, 24000, hz, rate);
    return { std::remainder (std::arg (m / r) * 180.0 / juce::MathConstants<double>::pi, 360.0), std::abs (r), std::abs (m) };
}
} // namespace

TEST (Hilbert, ImaginaryLeadsRealByNinetyDegreesAcrossTheBandAtUnitGain)
{
    struct Case
    {
        double hz, lead, tolerance;
    };
    // Within 1.5° of 90° from about 90 Hz to 15 kHz at 48 kHz; about 58° at 30 Hz and 63° at
    // 20 kHz, outside the band.
    const Case cases[] = { { 90, 90, 1.5 },   { 200, 90, 1.5 },   { 1000, 90, 1.5 }, { 5000, 90, 1.5 },
                           { 10000, 90, 1.5 }, { 15000, 90, 1.5 }, { 30, 58, 3 },    { 20000, 63, 3 } };
    for (const auto& c : cases)
    {
        const auto split = measure (c.hz);
        EXPECT_NEAR (split.leadDegrees, c.lead, c.tolerance) << c.hz << " Hz";
        EXPECT_NEAR (split.realGain, 1.0, 1.0e-3) << c.hz << " Hz";
        EXPECT_NEAR (split.imagGain, 1.0, 1.0e-3) << c.hz << " Hz";
    }
}

TEST (Hilbert, OneChannelRunsAsTheLeftOfTwoAndLeavesTheRightState)
{
    // A mono block, then a stereo one, against a stereo block with a silent right channel (its
    // state stays at rest too), then the same stereo one: identical outputs.
    constexpr int block = 64;
    juce::AudioBuffer<float> left (1, block), stereo (2, block), real (2, block), imag (2, block);
    juce::Random random (7);
    for (int i = 0; i < block; ++i)
    {
        left.setSample (0, i, random.nextFloat() - 0.5f);
        for (int ch = 0; ch < 2; ++ch)
            stereo.setSample (ch, i, random.nextFloat() - 0.5f);
    }

    const auto run = [&] (Hilbert& hilbert, juce::AudioBuffer<float>& io)
    {
        juce::AudioBuffer<float> copy (io);
        juce::dsp::AudioBlock<float> ioBlock (copy), realBlock (real), imagBlock (imag);
        hilbert.processBlock (ioBlock, realBlock, imagBlock, block);
        return copy;
    };

    Hilbert mono, silentRight;
    juce::AudioBuffer<float> leftOnly (2, block);
    leftOnly.clear();
    leftOnly.copyFrom (0, 0, left, 0, 0, block);
    const auto monoOut = run (mono, left);
    const auto stereoOut = run (silentRight, leftOnly);
    for (int i = 0; i < block; ++i)
        EXPECT_EQ (monoOut.getSample (0, i), stereoOut.getSample (0, i)) << i;

    const auto afterMono = run (mono, stereo);
    const auto afterSilentRight = run (silentRight, stereo);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block; ++i)
            EXPECT_EQ (afterMono.getSample (ch, i), afterSilentRight.getSample (ch, i)) << ch << ", " << i;
}
