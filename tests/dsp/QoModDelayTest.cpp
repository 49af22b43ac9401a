#include "dsp/QoModDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

/** A prepared modulated delay, fully wet with open loop filters and no feedback. */
struct ModDelay
{
    explicit ModDelay (int channels = 2)
    {
        core.prepare ({ rate, (juce::uint32) blockSize, (juce::uint32) channels });
        core.setMaximumDelay (96000);
        core.mix = 1.0f;
        core.depth = 0.0f;
        core.feedback = 0.0f;
        core.inputGain.setGainLinear (1.0f);
        core.update();
        core.reset();
    }

    /** Runs the channels through the core in blocks, in place. */
    void run (std::vector<std::vector<float>>& channels)
    {
        const auto length = channels[0].size();
        for (size_t start = 0; start < length; start += blockSize)
        {
            std::vector<float*> pointers;
            for (auto& c : channels)
                pointers.push_back (c.data() + start);
            juce::dsp::AudioBlock<float> block (pointers.data(), pointers.size(), std::min ((size_t) blockSize, length - start));
            core.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
    }

    QoModDelay core;
};

int peakIndex (const std::vector<float>& x, int from, int to)
{
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::abs (x[(size_t) i]) > std::abs (x[(size_t) best]))
            best = i;
    return best;
}
} // namespace

TEST (QoModDelay, AtDepthZeroTheDelayIsTheTimePlusTheModulationSpan)
{
    // The delay is t + 6.5 ms + 6.5 · lfo ms; with depth 0 the LFO is silent, and the 1 ms
    // floor never acts: 0 ms gives 6.5 ms.
    for (const float ms : { 100.0f, 0.0f, 1000.0f })
    {
        ModDelay d;
        d.core.timeMsL = d.core.timeMsR = ms;
        d.core.update();
        std::vector<std::vector<float>> x (2, std::vector<float> (60000, 0.0f));
        x[0][0] = x[1][0] = 1.0f;
        d.run (x);
        const auto expected = (int) std::lround ((ms + 6.5) * 48.0);
        EXPECT_EQ (peakIndex (x[0], 1, 60000), expected) << ms;
        EXPECT_EQ (peakIndex (x[1], 1, 60000), expected) << ms;
    }
}

TEST (QoModDelay, PingPongEchoesLeftThenRightAndAMonoBlockEchoesPlainly)
{
    // Left-only input: the first echo on the left after dL, the next on the right after
    // dL + dR; a one-channel block has no right line to cross to.
    ModDelay d;
    d.core.pingPong = true;
    d.core.timeMsL = 93.5f;  // 100 ms with the span
    d.core.timeMsR = 193.5f; // 200 ms
    d.core.update();
    std::vector<std::vector<float>> x (2, std::vector<float> (20000, 0.0f));
    x[0][0] = 1.0f;
    d.run (x);
    EXPECT_EQ (peakIndex (x[0], 1, 20000), 4800);
    EXPECT_EQ (peakIndex (x[1], 1, 20000), 4800 + 9600);

    ModDelay mono (1);
    mono.core.pingPong = true;
    mono.core.timeMsL = mono.core.timeMsR = 93.5f;
    mono.core.update();
    std::vector<std::vector<float>> y (1, std::vector<float> (20000, 0.0f));
    y[0][0] = 1.0f;
    mono.run (y);
    EXPECT_EQ (peakIndex (y[0], 1, 20000), 4800);
}

TEST (QoModDelay, FeedbackIsSubtractedUnlessInvertedAndMixBelowZeroIsDry)
{
    for (const bool invert : { false, true })
    {
        ModDelay d;
        d.core.timeMsL = d.core.timeMsR = 93.5f;
        d.core.feedback = 0.5f;
        d.core.invertFeedback = invert;
        d.core.update();
        d.core.reset(); // the feedback's sign stands at its target from the start
        std::vector<std::vector<float>> x (2, std::vector<float> (12000, 0.0f));
        x[0][0] = 1.0f;
        d.run (x);
        const auto first = x[0][(size_t) peakIndex (x[0], 1, 7000)];
        const auto second = x[0][(size_t) peakIndex (x[0], 7000, 12000)];
        EXPECT_EQ ((first > 0.0f) == (second > 0.0f), invert) << first << " then " << second;
    }

    ModDelay d;
    d.core.mix = -0.2f;
    d.core.update();
    d.core.reset();
    std::vector<std::vector<float>> x (2, std::vector<float> (4800, 0.25f));
    d.run (x);
    EXPECT_NEAR (x[0].back(), 0.25f, 1.0e-6f);
}
