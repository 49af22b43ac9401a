#include "dsp/QoSizedDelayLine.h"
#include "support/AllocationCounter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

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
