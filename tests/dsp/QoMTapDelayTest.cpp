#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoMTapDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

/** An impulse on both channels through a multi-tap delay whose LFO stands at phase 0 (rate 0),
    fully wet with open filters. */
std::vector<float> impulseThrough (float baseMs, float spread, float feedback, bool invert, int length)
{
    QoMTapDelay core;
    core.prepare ({ rate, (juce::uint32) blockSize, 2 });
    core.rateHz = 0.0f;
    core.mix = 1.0f;
    core.feedback = feedback;
    core.invertFeedback = invert;
    core.timeMsL = core.timeMsR = baseMs;
    for (auto& s : core.spreadSmoothers)
        s.setTargetValue (spread);
    core.inputGain.setGainLinear (1.0f);
    core.update();
    core.reset();

    std::vector<float> left ((size_t) length, 0.0f), right ((size_t) length, 0.0f);
    left[0] = right[0] = 1.0f;
    for (int start = 0; start < length; start += blockSize)
    {
        float* channels[] = { left.data() + start, right.data() + start };
        juce::dsp::AudioBlock<float> block (channels, 2, (size_t) std::min (blockSize, length - start));
        core.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    return left;
}

/** Positions of the echoes (samples of magnitude above 0.1, one per cluster). */
std::vector<int> echoes (const std::vector<float>& x)
{
    std::vector<int> found;
    for (int i = 1; i < (int) x.size(); ++i)
        if (std::abs (x[(size_t) i]) > 0.1f && (found.empty() || i - found.back() > 100))
            found.push_back (i);
    return found;
}
} // namespace

TEST (QoMTapDelay, FourTapsAtMultiplesOfTheBaseDelay)
{
    // Spread 1, base 100 ms and the LFO at zero: taps at (1 + k) · 106.5 ms; with spread 0.01
    // they bunch within 3 % of the base. Without feedback there is one burst and no repeat.
    struct Case
    {
        float spread;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { 1.0f, { 5112, 10224, 15336, 20448 } },
        { 0.5f, { 5112, 7668, 10224, 12780 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (echoes (impulseThrough (100.0f, c.spread, 0.0f, false, 30000)), c.expected) << c.spread;
}

TEST (QoMTapDelay, OnlyTheLongestTapRecirculatesWithTheFeedbackSign)
{
    // Feedback 0.5: what the taps sum to enters tap 4 alone (one sample later), so the first
    // echo comes back 426 ms after it, through tap 4 only; subtracted it has the opposite sign,
    // inverted the same.
    for (const bool invert : { false, true })
    {
        const auto x = impulseThrough (100.0f, 1.0f, 0.5f, invert, 30000);
        const auto first = x[5112], again = x[5113 + 20448];
        EXPECT_GT (std::abs (again), 0.1f);
        EXPECT_EQ ((first > 0.0f) == (again > 0.0f), invert) << first << " then " << again;
    }
}

TEST (QoMTapDelay, OutputStaysBitForBitWhatItWasWithALinePerTap)
{
    // Fingerprints of the delay as it was when each of the three shorter taps had its own line
    // holding the same input, recorded from that code: they now read one line and must give the
    // same bits. Swept, spread, with feedback both ways, one and two channels, odd blocks.
    struct Case
    {
        float feedback;
        bool invert;
        int channels, blockSize;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        { 0.9f, false, 2, 256, 0x0b41ccfb548ef815ull },
        { 1.1f, true, 2, 77, 0xb30c1c683f0cbcccull },
        { 0.5f, false, 1, 33, 0xf2884f62832bd11bull },
    };

    for (const auto& c : cases)
    {
        QoMTapDelay core;
        modtest::prepare (core, rate);
        core.rateHz = 2.0f;
        core.mix = 0.7f;
        core.feedback = c.feedback;
        core.invertFeedback = c.invert;
        core.timeMsL = 20.0f;
        core.timeMsR = 35.0f;
        for (auto& s : core.spreadSmoothers)
            s.setTargetValue (0.5f);
        core.inputGain.setGainLinear (1.0f);
        core.update();

        const auto hash = modtest::fingerprintOfNoise (core, 6, c.channels, c.blockSize);
        EXPECT_EQ (hash, c.fingerprint) << "feedback " << c.feedback << ", " << c.channels << " channels, blocks of "
                                        << c.blockSize << ": 0x" << std::hex << hash;
    }
}
