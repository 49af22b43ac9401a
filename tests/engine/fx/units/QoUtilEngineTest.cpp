/*
 * Drives a gain, pan and stereo width unit with constant input and checks its settled output and
 * its fade to dry. The first test lets the glides finish before comparing one left and one right
 * value per case. The second settles at +12 dB, then switches the power or a sequencer gate and
 * follows the crossfade at chosen samples.
 */
#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using fxracktest::UnitHarness;

constexpr FxId utilityId = 34;
constexpr int settle = 8192; // past the 0.05 s pan, 0.03 s gain and 44 × 64-sample width glides
constexpr float plus12dB = 3.9810717f, minus12dB = 0.25118864f;
} // namespace

TEST (QoUtilEngine, GainPanAndWidthAtRest)
{
    struct Case
    {
        const char* name;
        float gain, pan, width;
        float inLeft, inRight, outLeft, outRight;
        float modulation = 0.0f; // on the gain, from a channel at 0.5
    };
    // Width 1 worked through: 0.6 and 0.3 have mid 0.45 and side 0.15; doubling the side gives
    // 0.75 and 0.15, and the expected values are these scaled by 2/3, 0.5 and 0.1. Pan 0.75 leaves
    // the right at full gain and halves the left.
    const Case cases[] = {
        { "neutral", 0.5f, 0.5f, 0.5f, 0.3f, -0.7f, 0.3f, -0.7f },
        { "gain 0 is -12 dB", 0.0f, 0.5f, 0.5f, 1.0f, 1.0f, minus12dB, minus12dB },
        { "gain 1 is +12 dB", 1.0f, 0.5f, 0.5f, 1.0f, -0.5f, plus12dB, -0.5f * plus12dB },
        { "width 0 is practically mono", 0.5f, 0.5f, 0.0f, 1.0f, 0.0f, 0.50001f, 0.49999f },
        { "width 1 doubles the side signal", 0.5f, 0.5f, 1.0f, 0.6f, 0.3f, 0.5f, 0.1f },
        { "pan 0 is hard left", 0.5f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.00002f },
        { "pan 1 is hard right", 0.5f, 1.0f, 0.5f, 1.0f, 1.0f, 0.00002f, 1.0f },
        { "pan halfway right, balanced", 1.0f, 0.75f, 0.5f, 1.0f, 1.0f, 0.5f * plus12dB, plus12dB },
        { "gain 0 modulated by +0.5 is 0 dB", 0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (utilityId);
        auto& record = h.models.fx.utility;
        record.gain.value = c.gain;
        record.pan.value = c.pan;
        record.width.value = c.width;
        // An amount of 1 times the channel's 0.5 lifts the gain knob from 0 to 0.5, its 0 dB
        // position.
        if (c.modulation != 0.0f)
            h.modulate (record.gain, c.modulation, 0.5f);

        const auto [left, right] = h.runConstant (c.inLeft, c.inRight, settle);
        // The tolerance is absolute up to a level of 1 and relative above it.
        EXPECT_NEAR (left, c.outLeft, 2.0e-5f * std::max (1.0f, std::abs (c.outLeft)));
        EXPECT_NEAR (right, c.outRight, 2.0e-5f * std::max (1.0f, std::abs (c.outRight)));
    }
}

TEST (QoUtilEngine, PowerOffAndSequencerGateFadeToTheUnprocessedInputIn8ms)
{
    // floor (44100 × 0.008) = 352 samples of linear crossfade between the processed (+12 dB)
    // and the untouched input, whether the unit's power goes off or its gate closes.
    constexpr int rampLength = 352;

    struct Case
    {
        const char* name;
        bool power, sequencer, gateOn;
    };
    // The second case holds the gate open so that only the power can cause the fade; the third
    // leaves the power on so that only the gate can.
    const Case cases[] = {
        { "power off", false, false, false },
        { "power off overrides an open gate", false, true, true },
        { "gate closes", true, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (utilityId);
        auto& record = h.models.fx.utility;
        record.gain.value = 1.0f;
        record.ctrlSeqTrack = 3;
        h.runConstant (1.0f, 1.0f, settle);

        record.power = c.power;
        h.models.seq.power = c.sequencer;
        // Track numbers count from 1, so ctrlSeqTrack 3 reads the gate at index 2.
        h.models.seq.trackGates[2].store ({ c.gateOn, 0 });
        fxracktest::StereoSignal signal (1024);
        std::fill (signal.left.begin(), signal.left.end(), 1.0f);
        h.run (signal);

        for (int k : { 0, 175, 350 })
        {
            // The first sample is already one step into the fade: k = 0 gives t = 1/352, k = 175
            // gives 0.5 and a level of about 2.49, and k = 351 reaches 1.
            const auto t = (float) (k + 1) / (float) rampLength;
            EXPECT_NEAR (signal.left[(size_t) k], plus12dB * (1.0f - t) + t, 1.0e-4f) << k;
        }
        EXPECT_NEAR (signal.left[rampLength - 1], 1.0f, 1.0e-6f);
        EXPECT_NEAR (signal.left.back(), 1.0f, 1.0e-6f);
    }
}
