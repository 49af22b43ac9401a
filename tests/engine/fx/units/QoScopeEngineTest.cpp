/*
 * Checks that the scope unit copies one chosen input channel into a mono queue while the audio
 * goes through unaltered. The first test feeds a different constant on each side, so the value
 * read back from the queue shows which channel it came from. The second overfills the queue and
 * expects what does not fit to be lost without touching the audio.
 */
#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using fxracktest::maxBlock;
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId scopeId = 37;
} // namespace

TEST (QoScopeEngine, FeedsOneChannelToTheQueueAndPassesAudio)
{
    struct Case
    {
        const char* name;
        bool power;
        int source, channels;
        float expected; // the constant written, or 0 for nothing
    };
    const Case cases[] = {
        { "off writes nothing", false, 0, 2, 0.0f },
        { "source 0 is the left channel", true, 0, 2, 0.25f },
        { "source 1 is the right channel", true, 1, 2, -0.5f },
        { "source 1 on a mono block is its only channel", true, 1, 1, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (scopeId);
        h.models.fx.scope.power = c.power;
        h.models.fx.scope.source = c.source;

        StereoSignal signal (256);
        std::fill (signal.left.begin(), signal.left.end(), 0.25f);
        std::fill (signal.right.begin(), signal.right.end(), -0.5f);
        float* channels[] = { signal.left.data(), signal.right.data() };
        // With one channel the block leaves the right buffer out, so source 1 can only yield the
        // left's 0.25, and the right must still hold -0.5 afterwards.
        juce::dsp::AudioBlock<float> block (channels, (size_t) c.channels, 256);
        h.unit->process (juce::dsp::ProcessContextReplacing<float> (block));

        EXPECT_EQ (signal.left, std::vector<float> (256, 0.25f));
        EXPECT_EQ (signal.right, std::vector<float> (256, -0.5f));
        auto& queue = h.models.scopeQueue;
        EXPECT_EQ (queue.getNumReady(), c.power ? 256 : 0);
        if (c.power)
        {
            std::vector<float> written (256);
            queue.readMono (written.data(), 256);
            EXPECT_EQ (written, std::vector<float> (256, c.expected));
        }
    }
}

TEST (QoScopeEngine, AFullQueueDropsTheWholeBlock)
{
    // The processor's queue holds one maximum block; nobody drains it here.
    UnitHarness h (scopeId);
    // Three times the queue's capacity goes in and nothing is read meanwhile, so the ready count
    // must stop at maxBlock.
    auto signal = StereoSignal::sines (3 * maxBlock, 440.0, 0.5f, 440.0, 0.5f);
    // A copy is needed because the unit works in place on the signal.
    const auto input = signal;
    h.run (signal);

    EXPECT_EQ (signal.left, input.left) << "the audio passes either way";
    EXPECT_EQ (h.models.scopeQueue.getNumReady(), maxBlock);
    std::vector<float> written ((size_t) maxBlock);
    h.models.scopeQueue.readMono (written.data(), maxBlock);
    EXPECT_EQ (written, std::vector<float> (input.left.begin(), input.left.begin() + maxBlock)) << "only the first block";
}
