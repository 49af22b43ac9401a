#include "engine/fx/FxRackTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId gateId = 28;
constexpr int settle = 40000; // past 35 blocks of threshold and range glides and the 10 ms RMS

/** Runs a 1 kHz stereo sine; returns the output over the input at the last block's largest
    input sample. */
float gainOnSine (UnitHarness& h, float amplitude, int samples = settle)
{
    auto signal = StereoSignal::sines (samples, 1000.0, amplitude, 1000.0, amplitude);
    const auto input = signal.left;
    h.run (signal);
    const auto from = samples - fxracktest::maxBlock;
    const auto at = std::max_element (input.begin() + from, input.end()) - input.begin();
    return signal.left[(size_t) at] / input[(size_t) at];
}
} // namespace

TEST (QoGateEngine, ThresholdOpensAtTheSinesRmsAndRangeSetsTheClosedGain)
{
    // A sine's RMS is amplitude / √2. Threshold 60 x − 60 dB; range 20 log10 (1 / (1 + 9x)),
    // read from a 128-point table whose last point is 1e-8: the knob's end is −97.9 dB.
    const auto lastSegment = 0.999999f * 127.0f - 126.0f;
    const auto bottomGain = (1.0f - lastSegment) / (1.0f + 9.0f * 126.0f / 127.0f) + lastSegment * 1.0e-8f;
    struct Case
    {
        const char* name;
        float threshold, range, amplitude, gain, tolerance;
    };
    const Case cases[] = {
        { "-30 dB, RMS -29 dB opens", 0.5f, 0.5f, 0.05f, 1.0f, 1.0e-5f },
        { "-30 dB, RMS -31 dB closes by range 0.5, -14.8 dB", 0.5f, 0.5f, 0.04f, 1.0f / 5.5f, 2.0e-5f },
        { "threshold knob 1 is 0 dB", 1.0f, 0.5f, 1.3f, 1.0f / 5.5f, 2.0e-5f },
        { "threshold knob 1, RMS above 0 dB", 1.0f, 0.5f, 1.5f, 1.0f, 1.0e-5f },
        { "threshold knob 0 is -60 dB", 0.0f, 0.5f, 0.0012f, 1.0f / 5.5f, 2.0e-5f },
        { "threshold knob 0, RMS above -60 dB", 0.0f, 0.5f, 0.0016f, 1.0f, 1.0e-5f },
        { "range knob 0 leaves the closed gate open", 0.5f, 0.0f, 0.01f, 1.0f / (1.0f + 9.0e-5f), 1.0e-5f },
        { "range knob at its end, -97.9 dB", 0.5f, 1.0f, 0.01f, bottomGain, 0.04f * bottomGain },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (gateId);
        h.models.fx.gate.threshold.value = c.threshold;
        h.models.fx.gate.ratio.value = c.range;
        EXPECT_NEAR (gainOnSine (h, c.amplitude), c.gain, c.tolerance);
    }
}

TEST (QoGateEngine, SwitchedOffItFadesToTheDryInputIn8ms)
{
    // floor (44100 × 0.008) = 352 samples of linear crossfade from the closed gate's −14.8 dB
    // to the input; the gate core keeps running on the fading input.
    constexpr int rampLength = 352;
    UnitHarness h (gateId);
    const auto closed = 1.0f / 5.5f;
    ASSERT_NEAR (h.runConstant (0.01f, 0.01f, settle).first, 0.01f * closed, 1.0e-7f);

    h.models.fx.gate.power = false;
    StereoSignal signal (1024);
    std::fill (signal.left.begin(), signal.left.end(), 0.01f);
    h.run (signal);
    for (int k : { 0, 175, 350 })
    {
        const auto t = (float) (k + 1) / (float) rampLength;
        EXPECT_NEAR (signal.left[(size_t) k], 0.01f * (closed * (1.0f - t) + t), 1.0e-7f) << k;
    }
    EXPECT_EQ (signal.left.back(), 0.01f);
}

TEST (QoGateEngine, HandsThePanelTheRmsLevelAndOneMinusTheGain)
{
    UnitHarness h (gateId);
    auto& record = h.models.fx.gate;
    h.runConstant (0.01f, 0.01f, settle);

    std::vector<float> levels;
    record.takeLevels (levels);
    h.runConstant (0.01f, 0.01f, 2 * fxracktest::maxBlock);
    record.takeLevels (levels);

    ASSERT_EQ (levels.size(), 2u);
    for (float level : levels)
        EXPECT_NEAR (level, 0.01f, 1.0e-6f) << "the RMS of a constant is the constant";
    EXPECT_NEAR (record.dispGain.load(), 1.0f - 1.0f / 5.5f, 2.0e-5f);
}
