#include "dsp/QoSizedDelayLine.h"
#include "support/AllocationCounter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST (QoSizedDelayLine, ReadsAsTheFrameworksLinearDelayLine)
{
    // One push and one pop per sample and channel, delays whole, fractional, 0 and beyond the
    // ring (clamped), on a ring that wraps many times.
    constexpr int size = 64;
    QoSizedDelayLine line;
    line.prepare (size);
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference (size - 1);
    reference.prepare ({ 48000.0, 16, 2 });

    juce::Random random (3);
    for (int i = 0; i < 1000; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto x = random.nextFloat() - 0.5f;
            const auto delay = i % 7 == 0 ? 0.0f : (i % 11 == 0 ? 100.0f : random.nextFloat() * (float) (size - 1));
            line.push (ch, x);
            reference.pushSample (ch, x);
            ASSERT_NEAR (line.pop (ch, delay), reference.popSample (ch, std::min (delay, (float) (size - 1))), 1.0e-6f)
                << "sample " << i << ", channel " << ch;
        }
}

TEST (QoSizedDelayLine, ReadingAheadOfPushesGivesWhatPopGivesAfterThem)
{
    // A loop whose delay outlasts a stretch reads the stretch before pushing it in one run:
    // each read must be the one pop() makes after the pushes, bit for bit, and the run must
    // leave the ring as the pushes do, through the ring's wrap, fractional and clamped delays,
    // and the silence before what was recorded since a clear.
    constexpr int size = 50;
    struct Case
    {
        int pushedBefore; ///< samples pushed since the clear before the stretch
        int stretch;
        float delayOffset; ///< added to the stretch length: the delay's margin
    };
    const Case cases[] = {
        { 0, 1, 0.0f },   { 3, 4, 0.5f },   { 10, 8, 2.25f },  { 30, 16, 0.75f },
        { 47, 2, 1.0f },  { 120, 16, 30.5f }, { 140, 30, 60.0f }, { 45, 12, 5.5f },
    };

    juce::Random random (5);
    for (const auto& c : cases)
    {
        QoSizedDelayLine ahead, after;
        ahead.prepare (size);
        after.prepare (size);
        for (int i = 0; i < c.pushedBefore; ++i)
        {
            const auto x = random.nextFloat() - 0.5f;
            ahead.push (0, x);
            after.push (0, x);
        }

        std::vector<float> stretch ((size_t) c.stretch);
        for (auto& x : stretch)
            x = random.nextFloat() - 0.5f;

        std::vector<float> read ((size_t) c.stretch);
        for (int k = 0; k < c.stretch; ++k)
            read[(size_t) k] = ahead.popAfter (0, k + 1, (float) c.stretch + c.delayOffset + 0.125f * (float) k);
        for (int k = 0; k < c.stretch; ++k)
        {
            after.push (0, stretch[(size_t) k]);
            ASSERT_EQ (read[(size_t) k], after.pop (0, (float) c.stretch + c.delayOffset + 0.125f * (float) k))
                << c.pushedBefore << " pushed before, stretch " << c.stretch << ", read " << k;
        }
        ahead.pushRun (0, stretch.data(), c.stretch);
        for (int delay = 0; delay < size; ++delay)
            ASSERT_EQ (ahead.pop (0, (float) delay + 0.5f), after.pop (0, (float) delay + 0.5f))
                << c.pushedBefore << " pushed before, stretch " << c.stretch << ", then delay " << delay;
    }
}

TEST (QoSizedDelayLine, RunsOfReadsReadAsReadingAheadSampleBySample)
{
    // Both popRunAfter forms (one delay, a delay per read) against popAfter for each sample of
    // the run, bit for bit: through the ring's wrap (at its first sample and inside the run),
    // fractional, whole and clamped delays, and rings that recorded less than the delay reaches.
    constexpr int size = 50;
    struct Case
    {
        int pushedBefore;
        int length;
        float delay;
    };
    const Case cases[] = {
        { 0, 4, 6.5f },     { 5, 4, 6.25f },   { 7, 3, 6.0f },    { 8, 3, 6.0f },   { 49, 16, 20.5f },
        { 63, 12, 13.0f },  { 64, 12, 13.75f }, { 70, 20, 41.5f }, { 75, 20, 25.0f }, { 200, 30, 49.0f },
        { 200, 30, 80.0f }, { 213, 49, 49.0f }, { 230, 17, 33.125f },
    };

    juce::Random random (9);
    for (const auto& c : cases)
    {
        QoSizedDelayLine line;
        line.prepare (size);
        for (int i = 0; i < c.pushedBefore; ++i)
            line.push (0, random.nextFloat() - 0.5f);

        std::vector<float> run ((size_t) c.length);
        line.popRunAfter (0, c.delay, run.data(), c.length);
        for (int k = 0; k < c.length; ++k)
            ASSERT_EQ (run[(size_t) k], line.popAfter (0, k + 1, c.delay))
                << c.pushedBefore << " pushed before, delay " << c.delay << ", read " << k;

        // The same through a run of delays that move a fraction of a sample each read.
        std::array<float, size> delays {};
        for (int k = 0; k < c.length; ++k)
            delays[(size_t) k] = c.delay + 0.37f * (float) (k % 7);
        line.popRunAfter<size> (0, delays.data(), run.data(), c.length);
        for (int k = 0; k < c.length; ++k)
            ASSERT_EQ (run[(size_t) k], line.popAfter (0, k + 1, delays[(size_t) k]))
                << c.pushedBefore << " pushed before, delay " << delays[(size_t) k] << ", read " << k;
    }
}

TEST (QoSizedDelayLine, AStretchReadsAheadUpToTheFirstReadThatReachesItsOwnPush)
{
    // popStretchAfter against popAfter sample by sample with the delays held to `longest`,
    // stopping where a read would reach its own push: one delay that outlasts the stretch or
    // not, delays that fall below their reads' pushes, and delays held by `longest`.
    constexpr int size = 64, capacity = 16;
    struct Case
    {
        float first, slope, longest;
        int limit;
    };
    const Case cases[] = {
        { 30.0f, 0.0f, 100.0f, 16 },  { 9.5f, 0.0f, 100.0f, 16 },  { 0.25f, 0.0f, 100.0f, 16 },
        { 20.0f, -1.5f, 100.0f, 16 }, { 12.0f, 0.5f, 7.25f, 16 },  { 40.0f, 0.75f, 45.0f, 11 },
        { 80.0f, 0.0f, 63.0f, 16 },   { 5.0f, 0.0f, 100.0f, 0 },
    };

    juce::Random random (11);
    for (const auto& c : cases)
    {
        QoSizedDelayLine line;
        line.prepare (size);
        for (int i = 0; i < 100; ++i)
            line.push (1, random.nextFloat() - 0.5f);

        std::array<float, capacity> delays {}, read {};
        for (int k = 0; k < c.limit; ++k)
            delays[(size_t) k] = c.first + c.slope * (float) k;
        const auto length = line.popStretchAfter<capacity> (1, delays.data(), c.longest, read.data(), c.limit);

        auto expectedLength = 0;
        while (expectedLength < c.limit
               && line.wholeDelayOf (std::min (delays[(size_t) expectedLength], c.longest)) > expectedLength)
            ++expectedLength;
        ASSERT_EQ (length, expectedLength) << "first delay " << c.first << ", slope " << c.slope;
        for (int k = 0; k < length; ++k)
            ASSERT_EQ (read[(size_t) k], line.popAfter (1, k + 1, std::min (delays[(size_t) k], c.longest)))
                << "first delay " << c.first << ", slope " << c.slope << ", read " << k;
    }
}

TEST (QoSizedDelayLine, ClearSilencesEverythingRecordedBefore)
{
    QoSizedDelayLine line;
    line.prepare (100);
    for (int i = 0; i < 250; ++i)
        line.push (0, 1.0f);
    line.clear();
    line.push (0, 0.5f);
    EXPECT_EQ (line.pop (0, 0.0f), 0.5f);
    EXPECT_EQ (line.pop (0, 0.5f), 0.25f) << "half way to the silence before the newest sample";
    for (const float delay : { 1.0f, 2.0f, 50.0f, 99.0f })
        EXPECT_EQ (line.pop (0, delay), 0.0f) << delay;
}

TEST (QoSizedDelayLine, ARequestedRingIsBuiltAsideAndTakenWithWhatWasRecorded)
{
    QoSizedDelayLine line;
    line.prepare (1000);
    line.clear();

    {
        qotest::AllocationCounter allocations;
        line.requestSize (5000);
        for (int i = 1; i <= 300; ++i)
            line.push (0, (float) i);
        EXPECT_FALSE (line.takeHandedOver()) << "nothing built yet";
        EXPECT_EQ (allocations.getCount(), 0u);
    }

    EXPECT_TRUE (line.buildRequested());
    EXPECT_FALSE (line.buildRequested()) << "already on its way";
    EXPECT_EQ (line.getRunningSize(), 1000);

    {
        qotest::AllocationCounter allocations;
        EXPECT_TRUE (line.takeHandedOver());
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_EQ (line.getTotalSize(), 5000);
    EXPECT_EQ (line.getRunningSize(), 5000);

    // The 300 recorded samples moved over; the new ring reads on from them.
    line.push (0, 301.0f);
    for (const int delay : { 0, 1, 150, 300 })
        EXPECT_EQ (line.pop (0, (float) delay), (float) (301 - delay)) << delay;
    EXPECT_EQ (line.pop (0, 301.0f), 0.0f);
    EXPECT_EQ (line.pop (0, 4000.0f), 0.0f);
}

TEST (QoSizedDelayLine, ARingBuiltForAnEarlierRequestIsGivenBackAndRebuilt)
{
    QoSizedDelayLine line;
    line.prepare (1000);
    line.requestSize (2000);
    EXPECT_TRUE (line.buildRequested());
    line.requestSize (3000);

    EXPECT_FALSE (line.takeHandedOver());
    EXPECT_EQ (line.getTotalSize(), 1000);
    EXPECT_TRUE (line.buildRequested());
    EXPECT_TRUE (line.takeHandedOver());
    EXPECT_EQ (line.getTotalSize(), 3000);

    // Asking for the running size again cancels nothing and builds nothing.
    line.requestSize (3000);
    EXPECT_FALSE (line.buildRequested());
    EXPECT_FALSE (line.takeHandedOver());
}
