/*
 * Runs two choruses with the same settings on one sine, once as a stereo block and once as a
 * single channel, and compares the single output with the stereo left.
 */
#include "dsp/ModCoreTestSupport.h"
#include "dsp/QoTriChorus.h"

#include <gtest/gtest.h>

namespace
{
void sweep (QoTriChorus& chorus)
{
    chorus.rate = 3.0f;
    chorus.voiceDepths = { 0.8f, 0.5f, 1.0f };
    chorus.mix = 0.7f;
    modtest::prepare (chorus, 48000.0);
}
} // namespace

TEST (QoTriChorus, AOneChannelBlockSoundsAsTheLeftOfAnEqualPair)
{
    const auto input = modtest::sine (9600, 330.0, 48000.0);

    QoTriChorus stereo;
    sweep (stereo);
    auto left = input, right = input;
    modtest::run (stereo, left, right);

    QoTriChorus mono;
    sweep (mono);
    auto only = input, unused = std::vector<float> (input.size(), 0.0f);
    modtest::run (mono, only, unused, 512, 1);

    // Compared exactly, with no tolerance: leaving out the right channel must not change the left
    // by even a rounding step.
    EXPECT_EQ (only, left);
    EXPECT_NE (left, right); // the side voices make a stereo signal of a mono one
}
