/*
 * Checks the envelope follower by playing synthetic signals through the real modulation rack and
 * reading the follower's channel sample by sample. Sines at known levels test the choice of input,
 * the gain and the averaging; steps between constant values test the delay and the rise and fall
 * times. The rig fills the main and side-chain buffers before each block and keeps a running
 * sample position, so a signal goes on without a break from one play call to the next. Settings
 * changed between calls therefore act on a follower that keeps its state.
 */
#include "ModEngineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using modenginetest::ModEngineRig;

namespace
{
constexpr int channel = 12;
constexpr int blockSize = 512;

/** Envelope-follower unit 0 with its own side-chain buffer; the input is written per sample. */
struct EnvfRig : ModEngineRig
{
    explicit EnvfRig (double rate = 48000.0) : ModEngineRig (channel, rate, blockSize), sidechain (1, blockSize)
    {
        sidechain.clear();
        // The block is only a view into the rig's own buffer, so samples written there later are
        // seen without setting it again.
        seq.sidechainBlock = juce::dsp::AudioBlock<float> (sidechain);
    }

    EnvfData& settings() { return mod.envf[0]; }

    using Signal = std::function<float (int channel, juce::int64 sample)>;

    /** Runs the input (channels 0 and 1, and the side-chain as channel 2) for `samples`
        samples; returns the channel's samples. */
    std::vector<float> play (const Signal& signal, int samples)
    {
        std::vector<float> out;
        // Whole blocks only, so the result can be longer than asked: 48000 samples take 94 blocks
        // and return 48128.
        for (int done = 0; done < samples; done += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                for (int ch = 0; ch < 2; ++ch)
                    audio.setSample (ch, i, signal (ch, position + i));
                sidechain.setSample (0, i, signal (2, position + i));
            }
            runBlock (blockSize);
            out.insert (out.end(), modBuffer.getReadPointer (channel), modBuffer.getReadPointer (channel) + blockSize);
            position += blockSize;
        }
        return out;
    }

    juce::AudioBuffer<float> sidechain;
    juce::int64 position = 0;
};

// The frequency is right only in a rig at the default 48 kHz. The levels are captured by value, so
// the signal may outlive this call.
EnvfRig::Signal sine1k (float left, float right, float side)
{
    return [=] (int ch, juce::int64 i)
    {
        const auto s = std::sin (juce::MathConstants<float>::twoPi * 1000.0f * (float) i / 48000.0f);
        return s * (ch == 0 ? left : (ch == 1 ? right : side));
    };
}

EnvfRig::Signal dc (float value)
{
    return [=] (int, juce::int64) { return value; };
}

/** The follower's time for its 36.7 % (e^−1.0023935) step, from two points of a clean
    exponential approach to `goal`. */
double secondsPerStep (const std::vector<float>& out, double goal, double t1, double t2)
{
    const auto d1 = std::abs (out[(size_t) (t1 * 48000.0)] - goal);
    const auto d2 = std::abs (out[(size_t) (t2 * 48000.0)] - goal);
    // The distance to the goal shrinks as e^(−1.0023935 t / T), so the ratio of two distances
    // gives T whatever the starting level. With T = 0.5 and points 0.5 s apart the ratio is 0.367,
    // which gives 0.5 back. It needs samples at 48 kHz reaching past t2.
    return -1.0023935 * (t2 - t1) / std::log (d2 / d1);
}
} // namespace

TEST (EnvfEngine, FollowsTheRmsOfItsInputTimesItsGain)
{
    struct Case
    {
        const char* what;
        int inputChannels;
        bool external, power;
        float left, right, side, gain, level;
    };
    // The gain knob spans 48 dB around 0 dB at 0.5, so 0.75 is +12 dB and 0 is −24 dB. In the
    // stereo row two equal 0.5 sines sum to 1, times 0.7071 for −3 dB, and the RMS of that is 0.5.
    const Case cases[] = {
        { "a full-scale sine: its RMS", 1, false, true, 1.0f, 0.0f, 0.0f, 0.5f, 0.70710678f },
        { "a stereo pair is summed at -3 dB", 2, false, true, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f },
        { "an anti-phase pair cancels", 2, false, true, 0.5f, -0.5f, 0.0f, 0.5f, 0.0f },
        { "the side-chain, not scaled", 2, true, true, 0.0f, 0.0f, 1.0f, 0.5f, 0.70710678f },
        { "the side-chain is not heard without Ext", 2, false, true, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f },
        { "+12 dB, not clipped", 1, false, true, 1.0f, 0.0f, 0.0f, 0.75f, 0.70710678f * 3.9810717f },
        { "-24 dB", 1, false, true, 1.0f, 0.0f, 0.0f, 0.0f, 0.70710678f * 0.063095734f },
        { "power off", 1, false, false, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EnvfRig rig;
        rig.audioChannels = c.inputChannels;
        rig.settings().extInput = c.external;
        rig.settings().power = c.power;
        rig.settings().inGain.value = c.gain;

        const auto out = rig.play (sine1k (c.left, c.right, c.side), 48000);
        // The fixed 0.001 keeps a usable tolerance for the cases that expect silence.
        EXPECT_NEAR (out.back(), c.level, 0.01f * c.level + 1.0e-3f);
        if (c.power)
        {
            // The shown level stops at 1 while the channel does not: at +12 dB the channel reads
            // about 2.81.
            EXPECT_NEAR (rig.settings().dispLevel.load(), std::min (c.level, 1.0f), 0.01f);
        }
    }
}

TEST (EnvfEngine, ExtWithoutSideChainAudioDecaysToSilence)
{
    // A side-chain view that is missing or shorter than the block: the rest is silence.
    for (const auto sidechainLength : { 0, 64 })
    {
        SCOPED_TRACE (sidechainLength);
        EnvfRig rig;
        rig.play (sine1k (1.0f, 1.0f, 0.0f), 24000);
        // Makes sure there is a level to decay from.
        ASSERT_GT (rig.settings().dispLevel.load(), 0.5f);

        rig.seq.sidechainBlock = juce::dsp::AudioBlock<float> (rig.sidechain).getSubBlock (0, (size_t) sidechainLength);
        rig.settings().extInput = true;
        // The main input keeps playing at full scale, so the decay also shows that Ext shuts it
        // out.
        const auto out = rig.play (sine1k (1.0f, 1.0f, 0.0f), 48000);
        EXPECT_LT (out.back(), 1.0e-4f);
    }
}

TEST (EnvfEngine, DelaysItsDetectorByTheDelayKnobUpToOneSecond)
{
    struct Case
    {
        double rate;
        float knob;
        int samples;
    };
    const Case cases[] = {
        { 48000.0, 0.5f, 24000 },      // half a second at the knob's middle
        { 44100.0, 0.5f, 22050 },
        { 48000.0, 0.0f, 0 },
        { 4000.0, 1.0f, 4001 },        // below 8 kHz: 8000 × knob, held at the line's end
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        EnvfRig rig (c.rate);
        rig.settings().delay.value = c.knob;
        rig.play (dc (0.0f), blockSize); // the delay set in a block applies from the next

        const auto out = rig.play (dc (1.0f), c.samples + 2 * blockSize);
        // Counted from the start of the step. If the output never rises this is the length of the
        // run, which matches no case.
        const auto onset = std::find_if (out.begin(), out.end(), [] (float y) { return y > 0.0f; }) - out.begin();
        EXPECT_EQ (onset, c.samples);
    }
}

TEST (EnvfEngine, RiseAndFallTimesFollowTheirCurves)
{
    // Rise and fall are one-pole steps of −1.0023935 per time; measured once the 1000-sample
    // power average has settled, on a DC step from 0 to 1 and back.
    struct Case
    {
        const char* what;
        float rise, fall;
        bool rising;
        double seconds; // 0.0001 + 0.4999 (600^r − 1) / 599, or 0.005 + 0.995 (600^f − 1) / 599
    };
    // At knob 0.8 the curve term is (600^0.8 − 1) / 599, about 0.277, which makes the rise about
    // 0.139 s and the fall about 0.281 s.
    const Case cases[] = {
        { "rise 1", 1.0f, 0.3f, true, 0.5 },
        { "rise 0.8", 0.8f, 0.3f, true, 0.0001 + 0.4999 * (std::pow (600.0, 0.8) - 1.0) / 599.0 },
        { "fall 1", 0.0f, 1.0f, false, 1.0 },
        { "fall 0.8", 0.0f, 0.8f, false, 0.005 + 0.995 * (std::pow (600.0, 0.8) - 1.0) / 599.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EnvfRig rig;
        rig.audioChannels = 1;
        rig.settings().rise.value = c.rise;
        rig.settings().fall.value = c.fall;

        // Five seconds at the fastest rise bring the follower up to 1 before the fall is measured.
        if (! c.rising)
            rig.play (dc (1.0f), 5 * 48000);
        const auto out = rig.play (dc (c.rising ? 1.0f : 0.0f), 48000);
        // The first point, at 0.4 s or 19200 samples, is far beyond the 1000-sample average. By
        // 0.9 s the quickest case is still about 0.0015 from its goal, enough to take a logarithm
        // of.
        EXPECT_NEAR (secondsPerStep (out, c.rising ? 1.0 : 0.0, 0.4, 0.9), c.seconds, 0.02 * c.seconds);
    }
}
