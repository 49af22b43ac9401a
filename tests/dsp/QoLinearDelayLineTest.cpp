#include "dsp/QoLinearDelayLine.h"

#include <gtest/gtest.h>

#include <vector>

// JUCE's linearly interpolating delay line is the reference: the inline line stands in for it in
// the cores, so it must give its results bit for bit: per-sample reads at swept delays (from 0 to
// beyond the maximum, where both clamp), reads at the delay last set, extra taps that leave the
// read position, the block road, and resets and resizes between them.
TEST (QoLinearDelayLine, MatchesJuceLinearDelayLine)
{
    using Reference = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
    constexpr int channels = 2;
    constexpr size_t length = 700;

    struct Step
    {
        int maxDelay;  // 0: keep the size
        bool reset;
        int mode;      // 0: swept reads, 1: set delay and read, 2: two taps, 3: block road
        float low, high;
    };
    const Step steps[] = {
        { 300, false, 0, 0.0f, 299.0f },   { 0, false, 0, -5.0f, 400.0f },  { 0, false, 1, 17.25f, 17.25f },
        { 0, true, 2, 0.5f, 150.0f },      { 0, false, 3, 31.75f, 31.75f }, { 3, false, 0, 0.0f, 3.0f },
        { 0, false, 3, 3.0f, 3.0f },       { 1000, false, 0, 998.5f, 1000.0f }, { 0, false, 2, 0.0f, 1.0f },
        { 0, true, 1, 0.0f, 0.0f },        { 0, false, 0, 40.0f, 41.0f },
    };

    Reference reference (300);
    QoLinearDelayLine line (300);
    const juce::dsp::ProcessSpec spec { 48000.0, (juce::uint32) length, (juce::uint32) channels };
    reference.prepare (spec);
    line.prepare (spec);
    juce::Random random (5);
    std::vector<float> expected (length), output (length);

    int stepIndex = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE (testing::Message() << "step " << stepIndex++);
        if (s.maxDelay > 0)
        {
            reference.setMaximumDelayInSamples (s.maxDelay);
            line.setMaximumDelayInSamples (s.maxDelay);
        }
        if (s.reset)
        {
            reference.reset();
            line.reset();
        }
        if (s.mode == 1 || s.mode == 3)
        {
            reference.setDelay (s.low);
            line.setDelay (s.low);
        }
        ASSERT_EQ (line.getMaximumDelayInSamples(), reference.getMaximumDelayInSamples());

        if (s.mode == 3)
        {
            juce::AudioBuffer<float> a (channels, (int) length), b (channels, (int) length);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < (int) length; ++i)
                    a.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
            b.makeCopyOf (a);
            juce::dsp::AudioBlock<float> blockA (a), blockB (b);
            reference.process (juce::dsp::ProcessContextReplacing<float> (blockA));
            line.process (juce::dsp::ProcessContextReplacing<float> (blockB));
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < (int) length; ++i)
                    ASSERT_EQ (b.getSample (ch, i), a.getSample (ch, i)) << "channel " << ch << ", sample " << i;
            continue;
        }

        for (int ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < length; ++i)
            {
                const auto x = random.nextFloat() * 2.0f - 1.0f;
                const auto d = s.low + (s.high - s.low) * random.nextFloat();
                reference.pushSample (ch, x);
                line.pushSample (ch, x);
                if (s.mode == 1)
                {
                    ASSERT_EQ (line.popSample (ch), reference.popSample (ch)) << "channel " << ch << ", sample " << i;
                    continue;
                }
                if (s.mode == 2)
                    ASSERT_EQ (line.popSample (ch, 0.5f * d, false), reference.popSample (ch, 0.5f * d, false));
                ASSERT_EQ (line.popSample (ch, d), reference.popSample (ch, d)) << "channel " << ch << ", sample " << i;
                ASSERT_EQ (line.getDelay(), reference.getDelay());
            }
    }
}

// A line cleared ahead in shares and then reset reads as a freshly prepared one: at every delay,
// whether the shares covered none, part, exactly all or more than all of the ring.
TEST (QoLinearDelayLine, ResetAfterClearingAheadLeavesNothingOfTheOldSignal)
{
    constexpr int maxDelay = 1000;
    const std::vector<std::vector<int>> shares { {}, { 1 }, { 300, 1 }, { 1000 }, { 1001 }, { 600, 600 }, { 5000 } };
    const juce::dsp::ProcessSpec spec { 48000.0, 64, 2 };

    for (const auto& pattern : shares)
    {
        QoLinearDelayLine used (maxDelay), fresh (maxDelay);
        used.prepare (spec);
        fresh.prepare (spec);
        juce::Random random (9);
        for (int i = 0; i < 3 * maxDelay; ++i)
            for (int ch = 0; ch < 2; ++ch)
                used.pushSample (ch, random.nextFloat() - 0.5f);

        for (const auto share : pattern)
            used.clearAhead (share);
        used.reset();

        for (int i = 0; i < 2 * maxDelay; ++i)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto x = i == 5 ? 1.0f : 0.0f;
                const auto delay = (float) ((i * 37 + ch * 11) % (maxDelay + 1)) + 0.25f;
                used.pushSample (ch, x);
                fresh.pushSample (ch, x);
                ASSERT_EQ (used.popSample (ch, delay), fresh.popSample (ch, delay)) << pattern.size() << ": " << i;
            }
        }
    }
}
