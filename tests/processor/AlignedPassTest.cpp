#include "processor/QoAlignedPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace alignedpasstest
{
constexpr double rate = 48000.0;
constexpr int maximumDelay = 1200;

/** A two-channel signal, different on each channel. */
std::vector<std::vector<float>> sines (int length)
{
    std::vector<std::vector<float>> channels (2, std::vector<float> ((size_t) length));
    for (int i = 0; i < length; ++i)
    {
        channels[0][(size_t) i] = 0.5f * std::sin (0.011f * (float) i);
        channels[1][(size_t) i] = 0.3f * std::sin (0.023f * (float) i + 1.0f);
    }
    return channels;
}

/** A pass for two channels at 48 kHz, following delay from its first sample. */
QoAlignedPass preparedPass (int delay)
{
    QoAlignedPass pass;
    pass.prepare (rate, 2, maximumDelay);
    pass.setDelay (delay);
    pass.reset();
    return pass;
}

/** The signal through the pass in blocks of blockSize, each block pushed (true) or passed. */
std::vector<std::vector<float>> run (QoAlignedPass& pass, std::vector<std::vector<float>> signal, int blockSize,
                                     const std::function<bool (int)>& pushOnlyAt = [] (int) { return false; })
{
    const auto length = (int) signal[0].size();
    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = std::min (blockSize, length - start);
        float* block[] { signal[0].data() + start, signal[1].data() + start };
        if (pushOnlyAt (start))
            pass.push (block, 2, n);
        else
            pass.process (block, 2, n);
    }
    return signal;
}
} // namespace alignedpasstest

using namespace alignedpasstest;

TEST (AlignedPass, DelaysEachChannelByExactlyTheDelayForAnyBlockSize)
{
    const int delays[] { 0, 2, 98, maximumDelay };
    const int blockSizes[] { 1, 64, 300, 1024 };
    const auto input = sines (4000);
    for (const auto delay : delays)
    {
        for (const auto blockSize : blockSizes)
        {
            SCOPED_TRACE (juce::String (delay) + " samples in blocks of " + juce::String (blockSize));
            auto pass = preparedPass (delay);
            const auto output = run (pass, input, blockSize);
            for (size_t ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 4000; ++i)
                    ASSERT_EQ (output[ch][(size_t) i], i < delay ? 0.0f : input[ch][(size_t) (i - delay)]) << "sample " << i;
        }
    }
}

TEST (AlignedPass, BlocksOnlyHeardContinueTheStreamThePassThenPlays)
{
    // Processed blocks are pushed, passed ones played: a pass always starts with the audio just
    // before it.
    const auto input = sines (3000);
    auto pass = preparedPass (98);
    const auto output = run (pass, input, 256, [] (int start) { return start < 1024; });
    for (size_t ch = 0; ch < 2; ++ch)
        for (int i = 1024; i < 3000; ++i)
            ASSERT_EQ (output[ch][(size_t) i], input[ch][(size_t) (i - 98)]) << "sample " << i;
}

TEST (AlignedPass, ANewDelayFadesInOverTenMillisecondsWithoutAStep)
{
    // From 2 to 98 samples and back: during each fade the output glides between the two delayed
    // copies, so it steps from one sample to the next hardly further than the input does (a
    // switch at once would step by the whole difference of the copies, up to 30 times as far).
    const auto input = sines (20000);
    auto pass = preparedPass (2);

    auto signal = input;
    const auto fade = (int) (rate * QoAlignedPass::fadeSeconds);
    for (int start = 0; start < 20000; start += 128)
    {
        pass.setDelay (start < 5000 ? 2 : start < 12000 ? 98 : 2);
        float* block[] { signal[0].data() + start, signal[1].data() + start };
        pass.process (block, 2, std::min (128, 20000 - start));
    }

    for (size_t ch = 0; ch < 2; ++ch)
    {
        // From when the pass holds audio on.
        auto inputStep = 0.0f, outputStep = 0.0f;
        for (int i = 100; i < 20000; ++i)
        {
            inputStep = std::max (inputStep, std::abs (input[ch][(size_t) i] - input[ch][(size_t) i - 1]));
            outputStep = std::max (outputStep, std::abs (signal[ch][(size_t) i] - signal[ch][(size_t) i - 1]));
        }
        EXPECT_LE (outputStep, inputStep * 1.5f);

        // Settled on the new delay once the fade is over.
        const auto fadeEnd = 5120 + fade;
        for (int i = fadeEnd; i < 12000; ++i)
            ASSERT_EQ (signal[ch][(size_t) i], input[ch][(size_t) (i - 98)]) << "sample " << i;
    }
}
