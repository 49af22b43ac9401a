/*
 * Tests an envelope follower that sums its input to mono, applies a gain, rectifies the result and
 * smooths it with separate attack and release coefficients. Helpers prepare a follower, feed it a
 * block and return the output. The envelope is state that lives on between calls, so tests with
 * independent cases build a new follower for each. The last test holds the per-sample route,
 * followSamples, to the same bits as processBlock.
 */
#include "dsp/EnvFollower.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using qotest::TestBlock;

EnvFollower makeFollower (int maxBlock, float attack, float release)
{
    EnvFollower f;
    // The maximum block size given here also caps how many samples one processBlock call handles.
    f.prepare ({ 44100.0, (juce::uint32) maxBlock, 2 });
    f.attackCoef = attack;
    f.releaseCoef = release;
    return f;
}

std::vector<float> follow (EnvFollower& f, TestBlock& in, int channels, int numSamples, int outSize)
{
    // An envelope of rectified input cannot be negative, so any -1 left in the output marks a
    // sample that was not written.
    TestBlock out (1, outSize, -1.0f);
    auto inBlock = in.block();
    auto outBlock = out.block();
    f.processBlock (inBlock, outBlock, channels, numSamples);
    return out.samples (0);
}
} // namespace

TEST (EnvFollower, RisesAndFallsWithItsOwnCoefficients)
{
    // Attack 0 jumps to a rising input; release 0.5 halves the distance to a falling one.
    auto f = makeFollower (16, 0.0f, 0.5f);
    TestBlock in (1, 6);
    const float input[] = { 1.0f, 0.0f, 0.0f, 0.0f, -0.25f, 0.0f };
    std::copy (std::begin (input), std::end (input), in.channel (0));

    const auto out = follow (f, in, 1, 6, 6);
    // The fifth input, -0.25, rectifies to 0.25; that is above the envelope of 0.125, so the
    // attack applies and the output jumps to it.
    const float expected[] = { 1.0f, 0.5f, 0.25f, 0.125f, 0.25f, 0.125f };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (out[(size_t) i], expected[i]) << i;
    EXPECT_FLOAT_EQ (f.envelope, 0.125f) << "the state carries into the next block";

    // A slow attack approaches a step geometrically: 1 − 0.9^k.
    auto slow = makeFollower (64, 0.9f, 0.0f);
    TestBlock ones (1, 64, 1.0f);
    const auto rise = follow (slow, ones, 1, 64, 64);
    // The output at index k - 1 has seen k samples: the first gives 0.1, the tenth about 0.651.
    for (int k : { 1, 10, 64 })
        EXPECT_NEAR (rise[(size_t) k - 1], 1.0 - std::pow (0.9, k), 1.0e-5) << k;
}

TEST (EnvFollower, StereoInputIsSummedAndScaledBy0707BeforeTheGain)
{
    struct Case
    {
        const char* name;
        int channels;
        float left, right, gain, expected;
    };

    const Case cases[] = {
        { "stereo ones", 2, 1.0f, 1.0f, 1.0f, 1.414f },
        { "stereo, opposite signs cancel", 2, 0.5f, -0.5f, 1.0f, 0.0f },
        { "mono reads the left only", 1, -0.5f, 1.0f, 1.0f, 0.5f },
        { "gain after the sum", 2, 1.0f, 1.0f, 0.5f, 0.707f },
        { "gain on mono, rectified", 1, -0.5f, 0.0f, 4.0f, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // With both coefficients at 0 the envelope equals the rectified input at once, so a single
        // output sample is enough to check the level.
        auto f = makeFollower (8, 0.0f, 0.0f);
        f.inputGain = c.gain;
        TestBlock in (2, 8);
        juce::FloatVectorOperations::fill (in.channel (0), c.left, 8);
        juce::FloatVectorOperations::fill (in.channel (1), c.right, 8);
        EXPECT_FLOAT_EQ (follow (f, in, c.channels, 8, 8)[7], c.expected);
    }

    // Two channels announced on a one-channel block: the left alone, nothing read beyond it.
    auto f = makeFollower (8, 0.0f, 0.0f);
    TestBlock mono (1, 8, 0.5f);
    // The expected 0.5 also shows that the 0.707 scaling is skipped when there is no second
    // channel to sum; with it the result would be about 0.354.
    EXPECT_FLOAT_EQ (follow (f, mono, 2, 8, 8)[7], 0.5f);
}

TEST (EnvFollower, ProcessesOnlyWhatTheWorkBlockAndTheBlocksHold)
{
    // Prepared for 32 samples but asked for 64 in the first call, so the output must stop after
    // index 31. In the second call the requested 16 is the smaller limit.
    auto f = makeFollower (32, 0.0f, 0.0f);
    TestBlock in (1, 64, 1.0f);

    const auto out = follow (f, in, 1, 64, 64);
    EXPECT_FLOAT_EQ (out[31], 1.0f);
    EXPECT_EQ (out[32], -1.0f) << "samples beyond the prepared maximum are not written";

    const auto shortInput = follow (f, in, 1, 16, 64);
    EXPECT_FLOAT_EQ (shortInput[15], 1.0f);
    EXPECT_EQ (shortInput[16], -1.0f);

    const auto shortOutput = follow (f, in, 1, 32, 10);
    EXPECT_EQ (shortOutput.size(), 10u);

    EnvFollower unprepared;
    // Without prepare the follower has no room to work in, so even the first output sample stays
    // untouched.
    EXPECT_EQ (follow (unprepared, in, 1, 64, 64)[0], -1.0f);
}

TEST (EnvFollower, ProcessBlockAllocatesNothing)
{
    auto f = makeFollower (512, 0.3f, 0.9f);
    f.inputGain = 2.0f;
    TestBlock in (2, 512, 0.25f), out (1, 512);
    auto inBlock = in.block();
    auto outBlock = out.block();

    // The buffers and blocks exist before counting starts, and processBlock is called directly
    // because follow() allocates its output.
    qotest::AllocationCounter counter;
    f.processBlock (inBlock, outBlock, 2, 512);
    f.processBlock (inBlock, outBlock, 1, 300);
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (EnvFollower, FollowingSamplesFromASourceMatchesTheBlockBitForBit)
{
    constexpr int n = 256;
    TestBlock in (1, n);
    // The fixed seed repeats the same input on every run.
    juce::Random random (7);
    // The second half is a hundred times quieter, so the envelope spends a long stretch in its
    // release as well as its attack.
    for (int i = 0; i < n; ++i)
        in.channel (0)[i] = (random.nextFloat() * 2.0f - 1.0f) * (i < n / 2 ? 1.0f : 0.01f);
    // Negative zero compares equal to 0.0f but has different bits, so a sign handled differently
    // by the two routes could show in the memcmp below.
    in.channel (0)[10] = -0.0f;

    for (const auto gain : { 1.0f, 0.37f })
    {
        auto byBlock = makeFollower (n, 0.9f, 0.999f);
        auto bySource = makeFollower (n, 0.9f, 0.999f);
        byBlock.inputGain = bySource.inputGain = gain;

        for (int round = 0; round < 2; ++round) // the envelope carries over between calls
        {
            const auto expected = follow (byBlock, in, 1, n, n);
            std::vector<float> actual (n);
            const auto* input = in.channel (0);
            // The source is called with a sample index and returns the raw input; gain and
            // rectification are still the follower's work.
            bySource.followSamples ([input] (int i) { return input[i]; }, actual.data(), n);
            EXPECT_EQ (std::memcmp (actual.data(), expected.data(), sizeof (float) * n), 0) << "gain " << gain;
            EXPECT_EQ (bySource.envelope, byBlock.envelope);
        }
    }
}
