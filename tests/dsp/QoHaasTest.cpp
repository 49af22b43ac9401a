#include "dsp/QoHaas.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;

/** Feeds both channels a ramp, which linear interpolation reproduces exactly, so the delay in
    force at each sample is the input minus the output. The ramp ends at 0 so that the samples
    measured last are small and precise. */
struct RampDriver
{
    RampDriver (QoHaas& h, double plannedSeconds) : haas (h), next (-(int) (plannedSeconds * rate)) {}

    /** Processes one block; returns the delay of every sample of each channel. */
    std::array<std::vector<float>, 2> block (int n = blockSize)
    {
        qotest::TestBlock b (2, n);
        for (int i = 0; i < n; ++i)
            b.channel (0)[i] = b.channel (1)[i] = (float) (next + i);
        auto view = b.block();
        haas.process (juce::dsp::ProcessContextReplacing<float> (view));

        std::array<std::vector<float>, 2> delays;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                delays[(size_t) c].push_back ((float) (next + i) - b.channel (c)[i]);
        next += n;
        return delays;
    }

    /** Runs whole blocks for the given time; returns the delays of the last block. */
    std::array<std::vector<float>, 2> run (double seconds)
    {
        std::array<std::vector<float>, 2> last;
        for (int i = 0; i < (int) (seconds * rate / blockSize); ++i)
            last = block();
        return last;
    }

    QoHaas& haas;
    int next;
};

void prepareHaas (QoHaas& haas)
{
    haas.prepare ({ rate, (juce::uint32) blockSize, 2 });
}
} // namespace

TEST (QoHaas, SettlesOnEachChannelsTargetClampedToTheLine)
{
    struct Case
    {
        const char* name;
        float target, expected;
    };
    const Case cases[] = {
        { "40 ms", 1764.0f, 1764.0f },
        { "fractional", 100.5f, 100.5f },
        { "negative counts as 0", -500.0f, 0.0f },
        { "beyond 50 ms holds at 50 ms", 1.0e6f, 2205.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QoHaas haas;
        prepareHaas (haas);
        haas.setDelaySamples (0, c.target);
        haas.setDelaySamples (1, 0.0f);
        RampDriver ramp (haas, 20.0);
        const auto delays = ramp.run (20.0);
        EXPECT_NEAR (delays[0].back(), c.expected, 0.01f);
        EXPECT_NEAR (delays[0].front(), c.expected, 0.01f) << "constant over the block";
        EXPECT_EQ (delays[1].back(), 0.0f) << "channel 1 never moved";
    }
}

TEST (QoHaas, GlidesSamplePerSampleLikeA013HzLowPass)
{
    QoHaas haas;
    prepareHaas (haas);
    haas.setDelaySamples (0, 1764.0f);
    const auto tau = 1.0 / (juce::MathConstants<double>::twoPi * 0.13);
    RampDriver ramp (haas, tau);

    const auto first = ramp.block();
    for (int i = 1; i < blockSize; ++i)
        ASSERT_GT (first[0][(size_t) i], first[0][(size_t) i - 1]) << "the delay moves every sample";

    // One time constant of a 0.13 Hz one-pole low-pass, 1 / (2π · 0.13) s, reaches 1 − 1/e.
    std::array<std::vector<float>, 2> delays;
    for (int i = blockSize; i < (int) (tau * rate); i += blockSize)
        delays = ramp.block();
    EXPECT_NEAR (delays[0].back(), 1764.0 * (1.0 - std::exp (-1.0)), 1764.0 * 0.01);
}

TEST (QoHaas, SettledDelayIsExactAndInterpolationFree)
{
    // Once settled the line runs at the exact integer target: an impulse comes out whole,
    // not spread over two samples.
    QoHaas haas;
    prepareHaas (haas);
    haas.setDelaySamples (0, 1764.0f);
    qotest::TestBlock silence (2, blockSize);
    for (int i = 0; i < (int) (20.0 * rate / blockSize); ++i)
    {
        auto b = silence.block();
        haas.process (juce::dsp::ProcessContextReplacing<float> (b));
    }

    std::vector<float> out;
    for (int k = 0; k < 5; ++k)
    {
        qotest::TestBlock b (2, blockSize);
        if (k == 0)
            b.channel (0)[0] = b.channel (1)[0] = 1.0f;
        auto view = b.block();
        {
            qotest::AllocationCounter counter;
            haas.process (juce::dsp::ProcessContextReplacing<float> (view));
            EXPECT_EQ (counter.getCount(), 0u);
        }
        out.insert (out.end(), b.channel (0), b.channel (0) + blockSize);
        EXPECT_EQ (b.channel (1)[0], k == 0 ? 1.0f : 0.0f) << "channel 1 is not delayed";
    }
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], i == 1764 ? 1.0f : 0.0f) << i;
}

TEST (QoHaas, ResetRestartsTheGlideFromZero)
{
    QoHaas haas;
    prepareHaas (haas);
    haas.setDelaySamples (0, 1764.0f);
    RampDriver ramp (haas, 20.0);
    EXPECT_NEAR (ramp.run (20.0)[0].back(), 1764.0f, 0.01f);

    haas.reset();
    const auto after = ramp.block();
    EXPECT_LT (after[0].front(), 1.0f);
    EXPECT_GT (after[0].back(), after[0].front()) << "and glides up again";
    EXPECT_LT (after[0].back(), 20.0f);
}
