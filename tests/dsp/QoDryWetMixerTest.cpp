#include "dsp/QoDryWetMixer.h"
#include "dsp/DspTestUtils.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qotest::TestBlock;
using Block = juce::dsp::AudioBlock<float>;
using ConstBlock = juce::dsp::AudioBlock<const float>;

juce::dsp::ProcessSpec makeSpec (double rate = 44100.0, int channels = 2)
{
    return { rate, 512, (juce::uint32) channels };
}

/** A mixer over a two-channel dry store of the given capacity, inside a larger buffer whose
    tail holds a sentinel that must never change. */
struct MixerRig
{
    static constexpr float sentinel = -777.0f;
    static constexpr int slack = 50;

    MixerRig (int storeCapacity, int latency = 0, double rate = 44100.0)
        : mixer (latency), store (2, storeCapacity + slack, sentinel), capacity (storeCapacity)
    {
        mixer.prepare (makeSpec (rate));
        mixer.setDryBlock (store.block().getSubBlock (0, (size_t) storeCapacity));
    }

    void setGains (int rule, float mix)
    {
        mixer.setMixingRule (rule);
        mixer.setWetMixProportion (mix);
        mixer.reset();
    }

    /** Pushes dry, mixes it into wet, returns the mixed block. */
    TestBlock run (TestBlock dry, TestBlock wet)
    {
        mixer.pushDrySamples (ConstBlock (dry.buffer));
        mixer.mixWetSamples (wet.block());
        return wet;
    }

    bool sentinelIntact()
    {
        for (int c = 0; c < 2; ++c)
            for (int i = capacity; i < capacity + slack; ++i)
                if (store.channel (c)[i] != sentinel)
                    return false;
        return true;
    }

    QoDryWetMixer<float> mixer;
    TestBlock store;
    int capacity;
};
} // namespace

// Dry ones on the left and wet ones on the right read both gains out of one mixed block.
TEST (QoDryWetMixer, EachMixingRuleSetsItsDryAndWetGains)
{
    struct Case
    {
        int rule;
        float mix, dry, wet;
    };

    const Case cases[] = {
        { 0, 0.3f, 0.7f, 0.3f },
        { 0, 1.0f, 0.0f, 1.0f },
        { 0, 0.0f, 1.0f, 0.0f },
        { 1, 0.25f, 1.0f, 0.5f },
        { 1, 0.75f, 0.5f, 1.0f },
        { 2, 0.5f, 0.70710678f, 0.70710678f },
        { 2, 0.2f, 0.95105652f, 0.30901699f },      // sin 72°, sin 18°
        { 3, 0.5f, 0.59460356f, 0.59460356f },      // (1/√2)^1.5 = 2^-0.75
        { 4, 0.25f, 0.85355339f, 0.14644661f },     // sin² 67.5° = (2 + √2) / 4
        { 5, 0.5f, 0.70710677f, 0.70710677f },
        { 5, 0.36f, 0.8f, 0.6f },
        { 6, 0.25f, 0.80592745f, 0.35355339f },     // 0.75^0.75, 0.25^0.75
        { 9, 0.3f, 0.5f, 0.3f },                    // unknown rules: halves, capped
        { -1, 0.8f, 0.2f, 0.5f },
        { 0, 1.5f, 0.0f, 1.0f },                    // the proportion is clamped
        { 0, -0.5f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rule " << c.rule << " mix " << c.mix);
        MixerRig rig (64);
        rig.setGains (c.rule, c.mix);

        TestBlock dry (2, 8);
        juce::FloatVectorOperations::fill (dry.channel (0), 1.0f, 8);
        TestBlock wet (2, 8);
        juce::FloatVectorOperations::fill (wet.channel (1), 1.0f, 8);

        const auto out = rig.run (dry, wet);
        EXPECT_NEAR (out.buffer.getSample (0, 0), c.dry, 1.0e-6f);
        EXPECT_NEAR (out.buffer.getSample (1, 0), c.wet, 1.0e-6f);
        EXPECT_NEAR (out.buffer.getSample (0, 7), c.dry, 1.0e-6f);
        EXPECT_NEAR (out.buffer.getSample (1, 7), c.wet, 1.0e-6f);
    }
}

// Moving the proportion from 1 to 0 under the linear rule ramps the dry gain 0 → 1 and the wet
// gain 1 → 0 in equal steps, landing on the target at the last step.
TEST (QoDryWetMixer, GainsRampOverFloorOfRateTimesRampSeconds)
{
    struct Case
    {
        const char* name;
        double rate;
        float rampSeconds; // 0 = the default
        int steps;
    };

    const Case cases[] = {
        { "default at 44.1 kHz", 44100.0, 0.0f, 2205 },
        { "0.01 s arrives as 0.0099999998", 44100.0, 0.01f, 440 },
        { "default at 48 kHz", 48000.0, 0.0f, 2400 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MixerRig rig (4096, 0, c.rate);
        if (c.rampSeconds > 0.0f)
            rig.mixer.setRampSeconds (c.rampSeconds);
        rig.setGains (0, 1.0f);
        rig.mixer.setWetMixProportion (0.0f);

        const int n = c.steps + 100;
        TestBlock dry (2, n);
        juce::FloatVectorOperations::fill (dry.channel (0), 1.0f, n);
        TestBlock wet (2, n);
        juce::FloatVectorOperations::fill (wet.channel (1), 1.0f, n);
        const auto out = rig.run (dry, wet);

        const auto* dryGain = out.buffer.getReadPointer (0);
        const auto* wetGain = out.buffer.getReadPointer (1);
        const auto step = 1.0 / c.steps;

        for (int i : { 0, c.steps / 2, c.steps - 2 })
        {
            EXPECT_NEAR (dryGain[i], (i + 1) * step, 1.0e-4) << i;
            EXPECT_NEAR (wetGain[i], 1.0 - (i + 1) * step, 1.0e-4) << i;
        }

        EXPECT_LT (dryGain[c.steps - 2], 1.0f) << "still ramping one step before the end";
        EXPECT_EQ (dryGain[c.steps - 1], 1.0f);
        EXPECT_EQ (wetGain[c.steps - 1], 0.0f);
        EXPECT_EQ (dryGain[n - 1], 1.0f);
    }
}

TEST (QoDryWetMixer, DryFifoStaysAlignedAcrossItsWrap)
{
    // 250 is no power of two: a store rounded up to 256 would misplace the wrap.
    MixerRig rig (250);
    rig.setGains (0, 0.5f);

    float counter = 1.0f;
    for (int size : { 100, 100, 100, 37, 250, 1, 99, 100, 250, 13 })
    {
        SCOPED_TRACE (size);
        TestBlock dry (2, size), wet (2, size);
        for (int i = 0; i < size; ++i, counter += 1.0f)
        {
            dry.channel (0)[i] = counter;
            dry.channel (1)[i] = -counter;
            wet.channel (0)[i] = 0.5f;
            wet.channel (1)[i] = 0.25f;
        }

        const auto out = rig.run (dry, wet);
        for (int i = 0; i < size; ++i)
        {
            ASSERT_FLOAT_EQ (out.buffer.getSample (0, i), 0.5f * (dry.channel (0)[i] + 0.5f)) << i;
            ASSERT_FLOAT_EQ (out.buffer.getSample (1, i), 0.5f * (dry.channel (1)[i] + 0.25f)) << i;
        }
    }

    EXPECT_TRUE (rig.sentinelIntact()) << "nothing is written past the capacity";
}

TEST (QoDryWetMixer, OverlongBlocksStoreAndMixOnlyWhatFits)
{
    MixerRig rig (250);
    rig.setGains (0, 0.0f); // dry 1, wet 0

    TestBlock dry (2, 300, 1.0f), wet (2, 300, 5.0f);
    const auto out = rig.run (dry, wet);
    EXPECT_FLOAT_EQ (out.buffer.getSample (0, 249), 1.0f);
    EXPECT_FLOAT_EQ (out.buffer.getSample (0, 250), 0.0f) << "no dry signal beyond what was stored";
    EXPECT_TRUE (rig.sentinelIntact());

    // The FIFO is empty again and the next block lines up.
    TestBlock dry2 (2, 40, 2.0f), wet2 (2, 40, 5.0f);
    const auto out2 = rig.run (dry2, wet2);
    EXPECT_FLOAT_EQ (out2.buffer.getSample (1, 0), 2.0f);
    EXPECT_FLOAT_EQ (out2.buffer.getSample (1, 39), 2.0f);
}

TEST (QoDryWetMixer, MismatchedChannelCountsTouchOnlyTheSharedChannels)
{
    MixerRig rig (128);
    rig.setGains (0, 0.5f);

    // Mono dry into a stereo wet block: the right channel gets no dry signal, not whatever the
    // (sentinel-filled) storage held there.
    TestBlock monoDry (1, 16, 1.0f), wet (2, 16, 1.0f);
    const auto out = rig.run (monoDry, wet);
    EXPECT_FLOAT_EQ (out.buffer.getSample (0, 0), 1.0f);
    EXPECT_FLOAT_EQ (out.buffer.getSample (1, 0), 0.5f);

    // Three-channel blocks: the third channel is only scaled.
    TestBlock dry3 (3, 16, 1.0f), wet3 (3, 16, 1.0f);
    const auto out3 = rig.run (dry3, wet3);
    EXPECT_FLOAT_EQ (out3.buffer.getSample (1, 15), 1.0f);
    EXPECT_FLOAT_EQ (out3.buffer.getSample (2, 15), 0.5f);
    EXPECT_TRUE (rig.sentinelIntact());
}

TEST (QoDryWetMixer, WithoutDryStorageOnlyTheWetGainApplies)
{
    QoDryWetMixer<float> mixer (0);
    mixer.prepare (makeSpec());
    mixer.setMixingRule (0);
    mixer.setWetMixProportion (0.25f);
    mixer.reset();

    TestBlock dry (2, 32, 1.0f), wet (2, 32, 2.0f);
    mixer.pushDrySamples (ConstBlock (dry.buffer));
    mixer.mixWetSamples (wet.block());
    EXPECT_FLOAT_EQ (wet.buffer.getSample (0, 0), 0.5f);
    EXPECT_FLOAT_EQ (wet.buffer.getSample (1, 31), 0.5f);

    // Storage handed over later works from its first sample.
    TestBlock store (2, 64);
    mixer.setDryBlock (store.block());
    TestBlock dry2 (2, 32, 1.0f), wet2 (2, 32, 2.0f);
    mixer.pushDrySamples (ConstBlock (dry2.buffer));
    mixer.mixWetSamples (wet2.block());
    EXPECT_FLOAT_EQ (wet2.buffer.getSample (0, 0), 0.5f + 0.75f);
}

TEST (QoDryWetMixer, SmallerStorageMidStreamNeverReadsPastItsEnd)
{
    MixerRig rig (250);
    rig.setGains (0, 0.0f);
    TestBlock dry (2, 200, 1.0f), wet (2, 200);
    rig.run (dry, wet); // read position now 200

    TestBlock small (2, 64 + MixerRig::slack, MixerRig::sentinel);
    rig.mixer.setDryBlock (small.block().getSubBlock (0, 64));
    TestBlock dry2 (2, 64, 3.0f), wet2 (2, 64);
    const auto out = rig.run (dry2, wet2);
    EXPECT_FLOAT_EQ (out.buffer.getSample (0, 0), 3.0f);
    EXPECT_FLOAT_EQ (out.buffer.getSample (1, 63), 3.0f);
    EXPECT_EQ (small.channel (0)[64], MixerRig::sentinel);
}

TEST (QoDryWetMixer, LatencyPathWithZeroDelayPassesTheDrySignalUnchanged)
{
    MixerRig rig (100, 64);
    rig.setGains (0, 0.0f);

    float counter = 0.0f;
    for (int size : { 60, 60, 60, 17 })
    {
        TestBlock dry (2, size), wet (2, size);
        for (int i = 0; i < size; ++i, counter += 0.5f)
        {
            dry.channel (0)[i] = std::sin (counter);
            dry.channel (1)[i] = std::cos (counter);
        }
        const auto out = rig.run (dry, wet);
        ASSERT_EQ (out.samples (0), dry.samples (0));
        ASSERT_EQ (out.samples (1), dry.samples (1));
    }

    // Before prepare, or beyond the prepared channels, the dry samples are still carried.
    QoDryWetMixer<float> unprepared (64);
    TestBlock store (2, 32);
    unprepared.setDryBlock (store.block());
    unprepared.setWetMixProportion (0.0f);
    unprepared.reset();
    TestBlock dry (2, 32, 0.75f), wet (2, 32);
    unprepared.pushDrySamples (ConstBlock (dry.buffer));
    unprepared.mixWetSamples (wet.block());
    EXPECT_FLOAT_EQ (wet.buffer.getSample (1, 31), 0.75f);
}

// The gain targets go through juce::SmoothedValue::setTargetValue, which in JUCE 7.0.5 compares
// targets exactly: an equal proportion starts no ramp, the nearest different float does.
TEST (QoDryWetMixer, FrameworkSmootherComparesTargetsExactly)
{
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> gain;
    gain.reset (2205);
    gain.setCurrentAndTargetValue (0.5f);
    gain.setTargetValue (0.5f);
    EXPECT_FALSE (gain.isSmoothing());
    gain.setTargetValue (std::nextafter (0.5f, 1.0f));
    EXPECT_TRUE (gain.isSmoothing());
}

TEST (QoDryWetMixer, RealtimeCallsAllocateNothing)
{
    for (int latency : { 0, 64 })
    {
        SCOPED_TRACE (latency);
        MixerRig rig (300, latency);
        TestBlock dry (2, 256, 0.5f), wet (2, 256, 0.25f);
        auto wetBlock = wet.block();
        const ConstBlock dryBlock (dry.buffer);

        qotest::AllocationCounter counter;
        rig.mixer.setMixingRule (5);
        rig.mixer.setWetMixProportion (0.3f);
        for (int i = 0; i < 4; ++i)
        {
            rig.mixer.pushDrySamples (dryBlock);
            rig.mixer.mixWetSamples (wetBlock);
        }
        rig.mixer.update();
        rig.mixer.setRampSeconds (0.01f);
        rig.mixer.reset();
        rig.mixer.setDryBlock (rig.store.block());
        EXPECT_EQ (counter.getCount(), 0u);
    }
}

TEST (QoDryWetMixer, WetLatencyDelaysTheDrySamples)
{
    // Dry only (mix 0), an impulse comes out delayed by the wet latency: whole samples exactly,
    // within the delay's capacity, and held to it beyond.
    for (const auto& [latency, expected] : { std::pair { 3.0f, 3 }, std::pair { 0.0f, 0 }, std::pair { 90.0f, 64 } })
    {
        MixerRig rig (512, 64);
        rig.setGains ((int) juce::dsp::DryWetMixingRule::linear, 0.0f);
        rig.mixer.setWetLatency (latency);
        TestBlock dry (2, 128);
        dry.channel (0)[0] = dry.channel (1)[0] = 1.0f;
        const auto out = rig.run (dry, TestBlock (2, 128));
        for (int i = 0; i < 128; ++i)
            ASSERT_NEAR (out.buffer.getSample (1, i), i == expected ? 1.0f : 0.0f, 1.0e-6f) << "latency " << latency << " at " << i;
    }
}

TEST (QoDryWetMixer, FullyWetGivesJuceMixersValuesAndKeepsTheDryPathRunning)
{
    // JUCE's mixer scales and adds even when fully wet; the mixer leaves that block as it is.
    // Their outputs must stay equal in value (a zero may keep its sign) while fully wet, and
    // when the mix leaves full wet the dry samples stored meanwhile, copied or delayed by the
    // latency, must be the ones that come back.
    constexpr int block = 256;
    for (const auto latency : { 0, 3 })
    {
        juce::dsp::DryWetMixer<float> reference (latency);
        QoDryWetMixer<float> mixer (latency);
        TestBlock store (2, 4 * block);
        const auto spec = makeSpec (48000.0);
        reference.prepare (spec);
        mixer.prepare (spec);
        mixer.setDryBlock (store.block());
        reference.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
        mixer.setMixingRule ((int) juce::dsp::DryWetMixingRule::squareRoot3dB);
        reference.setWetLatency ((float) latency);
        mixer.setWetLatency ((float) latency);

        // The 50 ms glide to full wet takes ten blocks; fourteen more run fully wet.
        std::vector<float> mixes (25, 1.0f);
        mixes[0] = 0.3f;
        mixes.insert (mixes.end(), { 0.5f, 0.5f, 0.5f, 1.0f });
        juce::Random random (9);
        for (const auto mix : mixes)
        {
            reference.setWetMixProportion (mix);
            mixer.setWetMixProportion (mix);
            TestBlock dry (2, block), expected (2, block), output (2, block);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                {
                    dry.channel (c)[i] = random.nextFloat() - 0.5f;
                    expected.channel (c)[i] = output.channel (c)[i] = i % 7 == 0 ? -0.0f : random.nextFloat() - 0.5f;
                }
            reference.pushDrySamples (ConstBlock (dry.buffer));
            reference.mixWetSamples (expected.block());
            mixer.pushDrySamples (ConstBlock (dry.buffer));
            mixer.mixWetSamples (output.block());
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block; ++i)
                    ASSERT_EQ (output.channel (c)[i], expected.channel (c)[i])
                        << "latency " << latency << ", mix " << mix << ", channel " << c << ", sample " << i;
        }
    }
}
