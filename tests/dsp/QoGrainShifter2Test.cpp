#include "dsp/QoGrainShifter2.h"
#include "support/SineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

std::vector<float> sine (double hz, int length)
{
    std::vector<float> s ((size_t) length);
    for (int i = 0; i < length; ++i)
        s[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
    return s;
}

/** Shifts a signal on both channels of a freshly prepared shifter, block by block through
    process(); returns both outputs. */
std::array<std::vector<float>, 2> shift (const std::vector<float>& input, float ratioMinusOne, float size, float jitter = 0.0f)
{
    QoGrainShifter2 shifter;
    shifter.setPitchTarget (ratioMinusOne);
    shifter.setSizeTarget (size);
    shifter.prepare ({ rate, (juce::uint32) blockSize, 2 });
    shifter.setJitter (jitter);

    std::array<std::vector<float>, 2> out { input, input };
    for (size_t start = 0; start < input.size(); start += blockSize)
    {
        const auto n = std::min ((size_t) blockSize, input.size() - start);
        float* channels[] = { out[0].data() + start, out[1].data() + start };
        shifter.prepareNextBlkProcess ((int) n);
        juce::dsp::AudioBlock<float> block (channels, 2, n);
        shifter.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    return out;
}

/** Energy of the signal's spectrum within ±10 % of a frequency, from a DFT in 1 Hz steps. */
double bandEnergy (const std::vector<float>& signal, double hz)
{
    double energy = 0.0;
    for (auto f = std::floor (0.9 * hz); f <= std::ceil (1.1 * hz); f += 1.0)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < signal.size(); ++i)
        {
            const auto w = juce::MathConstants<double>::twoPi * f * (double) i / rate;
            re += signal[i] * std::cos (w);
            im += signal[i] * std::sin (w);
        }
        energy += re * re + im * im;
    }
    return energy;
}
} // namespace

TEST (QoGrainShifter2, ReadHeadsRunAtOnePlusPTimesTheInputSpeed)
{
    // p = ratio − 1: a sine comes out at (1 + p) times its frequency; the energy around the
    // shifted frequency dwarfs what is left around the input frequency.
    struct Case
    {
        float p, size;
        double inHz;
    };
    const Case cases[] = {
        { 1.0f, 0.5f, 300.0 },   // an octave up
        { -0.5f, 0.5f, 600.0 },  // an octave down: the phase runs backwards
        { 0.5f, 1.0f, 400.0 },   // a fifth up with 150 ms grains
        { 0.189207f, 0.0f, 500.0 }, // three semitones up with 5 ms grains
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "p " << c.p << ", size " << c.size);
        const auto out = shift (sine (c.inHz, 24000), c.p, c.size)[0];
        const std::vector<float> settled (out.begin() + 9600, out.end());
        const auto shifted = bandEnergy (settled, c.inHz * (1.0 + c.p));
        const auto original = bandEnergy (settled, c.inHz);
        EXPECT_GT (shifted, 30.0 * original);
    }
}

TEST (QoGrainShifter2, PitchZeroIsAConstantDelayAtFullLevel)
{
    // The phase stands still at 0: grain A's window is closed and grain B's wide open, so the
    // output is the input delayed by half of B's length at the window's peak level (about 1).
    const auto in = sine (1000.0, 24000);
    const auto out = shift (in, 0.0f, 0.5f)[0];

    filtertest::SineFit fit;
    for (int i = 4800; i < 24000; ++i)
    {
        const auto w = juce::MathConstants<double>::twoPi * 1000.0 * i / rate;
        fit.add (std::sin (w), std::cos (w), out[(size_t) i]);
    }
    EXPECT_NEAR (std::abs (fit.gain (1.0)), 1.0, 1.0e-3);
}

TEST (QoGrainShifter2, GrainLengthAndPhaseRateFollowSizeAndPitch)
{
    // Grains of 5 + 145 × size ms; the phase turns at p / length Hz (octave up, size 0.5:
    // 77.5 ms grains at 12.9 Hz).
    struct Case
    {
        float p, size, seconds, hz;
    };
    const Case cases[] = {
        { 1.0f, 0.5f, 0.0775f, 12.903226f },
        { 1.0f, 0.0f, 0.005f, 200.0f },
        { -0.5f, 1.0f, 0.15f, -3.333333f },
    };

    for (const auto& c : cases)
    {
        QoGrainShifter2 shifter;
        shifter.setPitchTarget (c.p);
        shifter.setSizeTarget (c.size);
        shifter.prepare ({ rate, (juce::uint32) blockSize, 2 });
        shifter.prepareNextBlkProcess (blockSize);
        EXPECT_NEAR (shifter.getGrainSeconds(), c.seconds, 1.0e-6f);
        EXPECT_NEAR (shifter.getPhaseRateHz(), c.hz, 1.0e-4f);
    }
}

TEST (QoGrainShifter2, BothChannelsShareEveryGrainRestart)
{
    // The grain lengths are drawn at random, but once per restart for both channels: the
    // same input on both gives the same output on both.
    const auto out = shift (sine (440.0, 24000), 0.5f, 0.3f, 0.5f);
    for (size_t i = 0; i < out[0].size(); ++i)
        ASSERT_EQ (out[0][i], out[1][i]) << i;
}

TEST (QoGrainShifter2, WholeBlocksMatchSampleBySampleCalls)
{
    // process() runs both channels in the lanes of one register while their write positions
    // agree, and channel by channel once a single-channel block has put them apart, taking the
    // taps once per block while the phase stands still (no pitch change); every way it must
    // give what processSample() gives called for every channel at every index. No jitter, so
    // the random draws change nothing.
    juce::Random random (11);
    std::vector<float> noise (2 * 6 * blockSize);
    for (auto& x : noise)
        x = random.nextFloat() - 0.5f;

    for (const auto pitch : { 0.4f, 0.0f })
    {
        QoGrainShifter2 whole, bySample;
        for (auto* s : { &whole, &bySample })
        {
            s->setPitchTarget (pitch);
            s->setSizeTarget (0.05f);
            s->prepare ({ rate, (juce::uint32) blockSize, 2 });
        }

        for (size_t b = 0; b < 6; ++b)
        {
            const auto channels = b == 2 ? 1 : 2; // the third block mono
            std::array<std::vector<float>, 2> a, s;
            for (size_t ch = 0; ch < 2; ++ch)
            {
                const auto start = noise.begin() + (long) ((2 * b + ch) * blockSize);
                a[ch] = s[ch] = std::vector<float> (start, start + blockSize);
            }

            whole.prepareNextBlkProcess (blockSize);
            float* pointers[] = { a[0].data(), a[1].data() };
            juce::dsp::AudioBlock<float> block (pointers, (size_t) channels, (size_t) blockSize);
            whole.process (juce::dsp::ProcessContextReplacing<float> (block));

            bySample.prepareNextBlkProcess (blockSize);
            for (int i = 0; i < blockSize; ++i)
                for (int ch = 0; ch < channels; ++ch)
                    s[(size_t) ch][(size_t) i] = bySample.processSample (s[(size_t) ch][(size_t) i], i, ch);

            for (size_t ch = 0; ch < 2; ++ch)
                for (size_t i = 0; i < (size_t) blockSize; ++i)
                    ASSERT_EQ (a[ch][i], s[ch][i]) << "p " << pitch << ", block " << b << ", channel " << ch
                                                   << ", sample " << i;
        }
    }
}
