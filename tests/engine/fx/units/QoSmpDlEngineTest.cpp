#include "engine/fx/units/DelayTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
using delaytest::DelayHarness;
using delaytest::peakIn;
using fxracktest::StereoSignal;

constexpr FxId simpleDelay = 1;
constexpr int second = 48000;
} // namespace

TEST (QoSmpDlEngine, EchoesRepeatAtTheDelayTimeWithTheFeedbackSign)
{
    // Time knob 1 is one second; feedback 0.5 recirculates the echo. The feedback is
    // subtracted, so successive echoes alternate in sign; invert makes it add.
    for (const bool invert : { false, true })
    {
        SCOPED_TRACE (invert ? "inverted" : "plain");
        DelayHarness h (simpleDelay);
        h.record.time.value = 1.0f;
        h.record.feedback.value = 0.5f;
        h.record.invertFeedback = invert;
        const auto out = h.impulse (110000).left;

        const auto first = peakIn (out, 1000, 60000);
        const auto next = peakIn (out, 60000, 110000);
        EXPECT_NEAR (first.index, second, 1);
        EXPECT_NEAR (next.index, 2 * second, 1);
        // Unity input level and full wet: the first echo carries the impulse whole.
        EXPECT_NEAR (delaytest::areaAround (out, first.index, 8), delaytest::loopArea (8), 0.005);
        EXPECT_GT (std::abs (next.value), 0.3f);
        EXPECT_EQ ((first.value > 0.0f) == (next.value > 0.0f), invert) << first.value << " then " << next.value;
    }
}

TEST (QoSmpDlEngine, LeftAndRightTimesFollowTheTimeLawsAndTheTempoCap)
{
    // At 120 bpm a synced note lasts T × factor × 1.875 × 2^index s (T = 1/120); the free knob
    // spans e^(3.506558 (k − 1)) through the Padé exponential, 30.13 ms to 1 s. The right time
    // is the left times the L-R ratio (exactly equal only at 0.5 unmodulated), both cut at the
    // tempo's maximum of 4.5 s.
    struct Case
    {
        const char* name;
        bool sync;
        float time;
        int clockType;
        float offset, offsetMod, timeMod;
        double leftSeconds, rightSeconds;
    };
    const Case cases[] = {
        { "free, knob 0", false, 0.0f, 0, 0.5f, 0.0f, 0.0f, 0.030131, 0.030131 },
        { "free, knob 1", false, 1.0f, 0, 0.5f, 0.0f, 0.0f, 1.0, 1.0 },
        { "quarter note", true, 5.0f, 0, 0.5f, 0.0f, 0.0f, 0.5, 0.5 },
        { "quarter triplet", true, 5.0f, 1, 0.5f, 0.0f, 0.0f, 0.3333335, 0.3333335 },
        { "index 9 acts as 1/1", true, 9.0f, 0, 0.5f, 0.0f, 0.0f, 2.0, 2.0 },
        { "offset 1: right 4/3 longer", true, 5.0f, 0, 1.0f, 0.0f, 0.0f, 0.5, 0.6666667 },
        { "0.5 with a trace of modulation", false, 1.0f, 0, 0.5f, 1.0e-6f, 0.0f, 1.0, 1.00166668 },
        // The usable ring ends 16 samples short of the tempo's maximum.
        { "dotted whole plus half a second: right cut at 4.5 s", true, 7.0f, 2, 1.0f, 0.0f, 1.0f, 3.5, 4.5 - 16.0 / 48000.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DelayHarness h (simpleDelay);
        h.record.syncOn = c.sync;
        (c.sync ? h.record.syncDivision : h.record.time).value = c.time;
        h.record.clockType = c.clockType;
        h.record.lrOffset.value = c.offset;
        if (c.offsetMod != 0.0f)
            h.modulate (h.record.lrOffset, 1.0f, c.offsetMod);
        if (c.timeMod != 0.0f)
            h.modulate (h.record.syncDivision, 1.0f, c.timeMod);
        h.unit->reset();

        const auto length = (int) ((c.rightSeconds + 0.1) * delaytest::rate);
        const auto out = h.impulse (length);
        EXPECT_NEAR (delaytest::echoCentre (out.left, 100, length), c.leftSeconds * delaytest::rate, 1.0);
        EXPECT_NEAR (delaytest::echoCentre (out.right, 100, length), c.rightSeconds * delaytest::rate, 1.0);
    }
}

TEST (QoSmpDlEngine, PingPongEchoesOnOneSideThenTheOther)
{
    // The mono sum echoes first on the left after L, then on the right after L + R; swap
    // starts on the right. A one-channel block falls back to the plain echo.
    struct Case
    {
        bool swap;
        int channels;
        int firstChannel;
    };
    for (const auto& c : { Case { false, 2, 0 }, Case { true, 2, 1 }, Case { false, 1, 0 } })
    {
        SCOPED_TRACE (testing::Message() << "swap " << c.swap << ", channels " << c.channels);
        DelayHarness h (simpleDelay, c.channels);
        h.record.time.value = 1.0f;
        h.record.crossFeedback = true; // the ping-pong switch
        h.record.swapChannels = c.swap;
        const auto out = h.impulse (100000, true, false);
        const auto& first = c.firstChannel == 0 ? out.left : out.right;

        EXPECT_NEAR (delaytest::peakIn (first, 100, 100000).index, second, 1);
        if (c.channels == 2)
        {
            const auto& other = c.firstChannel == 0 ? out.right : out.left;
            EXPECT_NEAR (delaytest::peakIn (other, 100, 100000).index, 2 * second, 1);
            // Only the mono sum (× 0.707) enters the first ring.
            EXPECT_NEAR (delaytest::areaAround (first, second, 8), 0.707 * delaytest::loopArea (8), 0.005);
        }
    }
}

TEST (QoSmpDlEngine, PowerOffPassesTheInputAndPowerOnStartsSilent)
{
    DelayHarness h (simpleDelay);
    h.record.time.value = 1.0f;
    h.record.power = false;

    // Off: the wet share fades out within 50 ms and the input passes unchanged.
    auto tone = delaytest::sines (20000, 440.0, 0.5f);
    const auto in = tone;
    h.run (tone);
    for (int i = 10000; i < 20000; ++i)
        ASSERT_NEAR (tone.left[(size_t) i], in.left[(size_t) i], 1.0e-6f) << i;

    // An impulse enters the running delay while off; the power returns before its echo is
    // due and clears the line, so no echo follows.
    StereoSignal signal (60000);
    signal.left[0] = 1.0f;
    float* channels[] = { signal.left.data(), signal.right.data() };
    juce::dsp::AudioBlock<float> all (channels, 2, signal.left.size());
    for (size_t start = 0; start < signal.left.size(); start += 480)
    {
        if (start == 24000)
            h.record.power = true;
        auto part = all.getSubBlock (start, std::min ((size_t) 480, signal.left.size() - start));
        h.unit->process (juce::dsp::ProcessContextReplacing<float> (part));
    }
    EXPECT_LT (fxracktest::peak (signal.left, 40000, 60000), 1.0e-6f);
}

TEST (QoSmpDlEngine, DuckingLowersTheEchoByTheDuckersGainWhileTheInputIsLoud)
{
    // An impulse's echo at 1 s, heard while a steady input has been playing for 0.1 s whose
    // stereo sum (× 0.707) is 0.05: the ducker's RMS envelope stands at 0.05, so the echo is
    // scaled by 1 − 10 · Sens^1.3 · 0.05. The input's own echo comes a second later.
    constexpr float steady = 0.05f / (2.0f * 0.707f);
    auto echoWith = [] (float sens)
    {
        DelayHarness h (simpleDelay);
        h.record.time.value = 1.0f;
        h.record.duckSens = sens;
        StereoSignal signal (50000);
        signal.left[0] = signal.right[0] = 1.0f;
        for (size_t i = 43200; i < signal.left.size(); ++i)
            signal.left[i] = signal.right[i] = steady;
        h.run (signal);
        return delaytest::areaAround (signal.left, second, 40);
    };

    const auto undisturbed = echoWith (0.0f);
    for (const float sens : { 1.0f, 0.5f })
        EXPECT_NEAR (echoWith (sens) / undisturbed, 1.0 - 10.0 * std::pow (sens, 1.3) * 0.05, 0.01) << sens;
}

TEST (QoSmpDlEngine, ATempoChangeResizesTheRingOffTheAudioThread)
{
    // At 120 bpm the ring holds 4.5 s; a dotted whole note at 50 bpm lasts 7.2 s. The reset
    // after the tempo change asks for a larger ring without allocating; until the message
    // thread builds it the delay stays within the old ring, and once the ring is taken over,
    // what was recorded meanwhile is carried into it and echoes at the new time.
    DelayHarness h (simpleDelay);
    h.record.syncOn = true;
    h.record.syncDivision.value = 7.0f;
    h.record.clockType = 2;

    StereoSignal signal ((int) (7.3 * delaytest::rate));
    signal.left[100] = 1.0f;
    float* channels[] = { signal.left.data(), signal.right.data() };
    juce::dsp::AudioBlock<float> all (channels, 2, signal.left.size());

    {
        qotest::AllocationCounter allocations;
        h.models.fx.setHostBpm (50.0f);
        h.unit->reset();
        auto part = all.getSubBlock (0, 512);
        h.unit->process (juce::dsp::ProcessContextReplacing<float> (part));
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_TRUE (h.unit->syncOwnParts());
    EXPECT_FALSE (h.unit->syncOwnParts());
    {
        qotest::AllocationCounter allocations;
        for (size_t start = 512; start < signal.left.size(); start += 512)
        {
            auto part = all.getSubBlock (start, std::min ((size_t) 512, signal.left.size() - start));
            h.unit->process (juce::dsp::ProcessContextReplacing<float> (part));
        }
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_NEAR (delaytest::peakIn (signal.left, 1000, (int) signal.left.size()).index, 100 + 7.2 * delaytest::rate, 1.0);
}
