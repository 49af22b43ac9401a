#include "dsp/QoReverse.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Runs a mono signal through a freshly prepared reverse at the given rate, in blocks of
    blockSize samples (the last one shorter). */
std::vector<float> reverseSignal (double rate, const std::vector<float>& input, int blockSize)
{
    QoReverse reverse;
    reverse.prepare ({ rate, (juce::uint32) blockSize, 1 });
    std::vector<float> out (input);
    for (size_t start = 0; start < out.size(); start += (size_t) blockSize)
    {
        const auto n = std::min ((size_t) blockSize, out.size() - start);
        float* channels[] = { out.data() + start };
        juce::dsp::AudioBlock<float> block (channels, 1, n);
        reverse.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    return out;
}

std::vector<float> impulseAt (size_t length, size_t position)
{
    std::vector<float> signal (length, 0.0f);
    signal[position] = 1.0f;
    return signal;
}
} // namespace

TEST (QoReverse, AnImpulseComesBackMirroredAtFullLevel)
{
    // At 48 kHz the ring is 48000 samples and the read index mirrors the write index: input
    // sample 12000 is read back when the write index reaches 36000, half a second later, and
    // input 60000 (ring index 12000 again) at 84000. Blocks that end at, just before or across
    // the ring's end (47999, 48000, 512) go through the wrapping write.
    struct Case
    {
        size_t impulse, expected;
    };
    const Case impulses[] = { { 12000, 36000 }, { 60000, 84000 } };

    for (int blockSize : { 1, 512, 1000, 47999, 48000 })
        for (const auto& c : impulses)
        {
            SCOPED_TRACE (testing::Message() << "block " << blockSize << ", impulse " << c.impulse);
            const auto out = reverseSignal (48000.0, impulseAt (100000, c.impulse), blockSize);
            EXPECT_NEAR (out[c.expected], 1.0f, 1.0e-4f);
            for (size_t i = 0; i < out.size(); ++i)
            {
                if (i != c.expected)
                    ASSERT_EQ (out[i], 0.0f) << i;
            }
        }
}

TEST (QoReverse, OutputIsSilentWhereReadAndWritePositionsCross)
{
    // A constant input makes the output trace the fade window over the read position.
    const std::vector<float> ones (100000, 1.0f);
    const auto out = reverseSignal (48000.0, ones, 512);

    EXPECT_LT (std::abs (out[48000]), 1.0e-6f) << "read index 48000 (the guard sample)";
    EXPECT_LT (std::abs (out[72000]), 1.0e-6f) << "read index 24000";
    EXPECT_LT (std::abs (out[96000]), 1.0e-6f) << "read index 0";
    EXPECT_NEAR (out[60000], 1.0f, 1.0e-4f) << "read index 36000, a quarter of the way";
    EXPECT_NEAR (out[84000], 1.0f, 1.0e-4f) << "read index 12000";
    // 50 ms from a crossing the window is back near full level.
    EXPECT_GT (out[72000 + 2400], 0.98f);
}

TEST (QoReverse, TheWindowSpansOneSecondOfAtLeast8000Hz)
{
    struct Case
    {
        double rate;
        size_t impulse; // ten samples before the ring's end
        bool faded;
    };

    // At 7000 Hz the window's scale is still 1/8000, so it never reaches its end inside the
    // 7000-sample ring and a sample near the end comes back almost unfaded.
    const Case cases[] = { { 7000.0, 6990, false }, { 8000.0, 7990, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        const auto out = reverseSignal (c.rate, impulseAt (c.impulse + 40, c.impulse), 16);
        const auto level = out[c.impulse + 20]; // read index L − 10 is reached 20 samples later
        if (c.faded)
            EXPECT_LT (level, 0.5f);
        else
            EXPECT_GT (level, 0.99f);
    }
}

TEST (QoReverse, ClearEmptiesTheRingAndStereoChannelsStayApart)
{
    QoReverse reverse;
    reverse.prepare ({ 8000.0, 256, 3 });
    qotest::TestBlock block (3, 256);

    auto run = [&] (float left, float right, float third) {
        juce::FloatVectorOperations::fill (block.channel (0), left, 256);
        juce::FloatVectorOperations::fill (block.channel (1), right, 256);
        juce::FloatVectorOperations::fill (block.channel (2), third, 256);
        auto b = block.block();
        reverse.process (juce::dsp::ProcessContextReplacing<float> (b));
    };

    for (int i = 0; i < 40; ++i)
        run (0.5f, -0.25f, 3.0f);
    EXPECT_NEAR (block.channel (0)[100], 0.5f, 1.0e-3f);
    EXPECT_NEAR (block.channel (1)[100], -0.25f, 1.0e-3f);
    EXPECT_EQ (block.channel (2)[100], 3.0f) << "a third channel is left alone";

    reverse.clear();
    EXPECT_EQ (reverse.getWritePosition(), 0);
    {
        qotest::AllocationCounter counter;
        for (int i = 0; i < 40; ++i)
        {
            run (0.0f, 0.0f, 0.0f);
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < 256; ++s)
                    ASSERT_EQ (block.channel (c)[s], 0.0f);
        }
        EXPECT_EQ (counter.getCount(), 0u);
    }
}
