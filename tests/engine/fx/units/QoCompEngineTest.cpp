#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoCompEngine.h"
#include "dsp/QoFastMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId compId = 27;
constexpr int settle = 30000; // past 44 blocks of control glides, the core's times and the mixer's ramps
constexpr float thresholdMinus20dB = 0.48899977f; // 66 x^0.7 − 60 = −20

/** A full mix is 0.9999999 on the square-root rule: the wet signal and a −70 dB trace of dry. */
float fullMix (float wetGain) { return wetGain * std::sqrt (0.9999999f) + std::sqrt (0.0000001f); }

/** Threshold and ratio knobs set; the release at its shortest, 8.5 ms, so that the gain has
    recovered from the controls' glides when a measurement starts. */
CompData& setUp (UnitHarness& h, float threshold, float ratio)
{
    auto& record = h.models.fx.comp;
    record.threshold.value = threshold;
    record.ratio.value = ratio;
    record.release = 0.0f;
    return record;
}

/** Output over input of every sample of a constant input. */
std::vector<float> gainsOf (UnitHarness& h, float level, int samples)
{
    StereoSignal signal (samples);
    std::fill (signal.left.begin(), signal.left.end(), level);
    std::fill (signal.right.begin(), signal.right.end(), level);
    h.run (signal);
    for (auto& x : signal.left)
        x /= level;
    return signal.left;
}
} // namespace

TEST (QoCompEngine, SettledGainFollowsTheKnobLaws)
{
    // Threshold 66 x^0.7 − 60 dB, ratio 1 + 9 E(x) with E(x) = (20^x − 1) / 19, make-up
    // (1 − 1/R) / (2T) within 1..100, output gain −12..+12 dB; the settled gain above the
    // threshold is (level / T)^(1/R − 1).
    const auto ratioAtHalf = 1.0f + 9.0f * qo::qodsp::padeExp20Curve (0.5f);
    // The knobs stop at 0.00001 and 0.999999: −59.98 dB and 9.9906:1.
    const auto bottomThreshold = std::pow (10.0f, (66.0f * std::pow (0.00001f, 0.7f) - 60.0f) / 20.0f);
    const auto topRatio = 1.0f + 9.0f * qo::qodsp::padeExp20Curve (0.999999f);
    struct Case
    {
        const char* name;
        float threshold, ratio, level, gain;
        bool makeUp = false;
        float outGain = 0.5f;
    };
    const Case cases[] = {
        { "-20 dB, ratio knob 0.5, level 1", thresholdMinus20dB, 0.5f, 1.0f, std::pow (10.0f, 1.0f / ratioAtHalf - 1.0f) },
        { "ratio knob 0 is 1:1", 0.0f, 0.0f, 1.0f, 1.0f },
        { "threshold knob 1 is +6 dB: level 1 passes", 1.0f, 1.0f, 1.0f, 1.0f },
        { "threshold knob 0 is -60 dB", 0.0f, 1.0f, 0.002f, std::pow (0.002f / bottomThreshold, 1.0f / topRatio - 1.0f) },
        { "make-up at -60 dB and 10:1 reaches its cap of 100", 0.0f, 1.0f, 0.0005f, 100.0f, true },
        { "make-up at -20 dB and 10:1", thresholdMinus20dB, 1.0f, 0.01f, 4.4995303f, true },
        { "make-up at 1:1 is held at 1", 0.3f, 0.0f, 0.01f, 1.0f, true },
        { "output gain knob 1 is +12 dB", 1.0f, 0.5f, 0.1f, 3.9810717f, false, 1.0f },
        { "output gain knob 0 is -12 dB", 1.0f, 0.5f, 0.1f, 0.25118864f, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UnitHarness h (compId);
        auto& record = setUp (h, c.threshold, c.ratio);
        record.autoGain = c.makeUp;
        record.outGain.value = c.outGain;
        EXPECT_NEAR (gainsOf (h, c.level, settle).back(), fullMix (c.gain), 2.0e-4f * c.gain);
    }
}

TEST (QoCompEngine, AttackAndReleaseTimesMeasuredOnASteppedLevel)
{
    // Knobs at 0.5: attack 1 + 499 E(0.5) = 92.19 ms, release 8.5 + 1191.5 E(0.5) = 226.24 ms.
    const auto e = qo::qodsp::padeExp20Curve (0.5f);
    const auto attackSamples = 0.001 * (1.0 + 499.0 * e) * fxracktest::sampleRate;
    const auto releaseSamples = 0.001 * (8.5 + 1191.5 * e) * fxracktest::sampleRate;

    UnitHarness h (compId);
    auto& record = setUp (h, thresholdMinus20dB, 1.0f);
    record.attack = 0.5f;
    record.release = 0.5f;
    gainsOf (h, 0.01f, settle);

    // Level 1 over a −20 dB threshold: the gain glides down, 63.3 % of its way in one attack
    // time (the mixer's dry trace shifts every gain alike, so the fraction stands).
    const auto down = gainsOf (h, 1.0f, (int) (12 * attackSamples));
    const auto settled = down.back(), start = fullMix (1.0f);
    const auto mark = settled + 0.367f * (start - settled);
    const auto crossing = std::find_if (down.begin(), down.end(), [mark] (float g) { return g <= mark; }) - down.begin();
    EXPECT_NEAR ((double) crossing + 1.0, attackSamples, 0.01 * attackSamples);

    // Back to 0.01: once the detector is below the threshold (after 0.6 release times), the
    // gain's gap to unity shrinks to 36.7 % per release time.
    const auto up = gainsOf (h, 0.01f, (int) (3 * releaseSamples));
    const auto t1 = (size_t) (0.7 * releaseSamples), t2 = t1 + (size_t) std::lround (releaseSamples);
    EXPECT_NEAR ((start - up[t2]) / (start - up[t1]), 0.367f, 0.003f);
}

TEST (QoCompEngine, PowerOffFadesToDryEvenWithTheSequencerGateClosed)
{
    // Off, the unit is dry through its mixer; the control sequencer gates it only while it is on.
    UnitHarness h (compId);
    auto& record = setUp (h, thresholdMinus20dB, 1.0f);
    record.ctrlSeqTrack = 2;
    gainsOf (h, 1.0f, settle);

    record.power = false;
    h.models.seq.power = true;
    h.models.seq.trackGates[1].store ({ false, 0 });
    const auto off = gainsOf (h, 1.0f, 8192);
    EXPECT_NEAR (off.back(), 1.0f, 1.0e-6f);
    EXPECT_LT (off[200], 0.9f) << "the mixer's 0.05 s ramp, not a cut";
}

TEST (QoCompEngine, HandsThePanelTheInputPeakAndTheGainReduction)
{
    UnitHarness h (compId);
    auto& record = setUp (h, thresholdMinus20dB, 0.5f);
    gainsOf (h, 0.8f, settle);

    std::vector<float> levels;
    record.takeLevels (levels);
    gainsOf (h, 0.8f, 3 * fxracktest::maxBlock);
    record.takeLevels (levels);

    ASSERT_EQ (levels.size(), 3u) << "one level per block";
    for (float level : levels)
        EXPECT_FLOAT_EQ (level, 0.8f * 0.65f);
    // The reduction: 1 − (0.8 / 0.1)^(1/R − 1) at ratio knob 0.5.
    const auto ratio = 1.0f + 9.0f * qo::qodsp::padeExp20Curve (0.5f);
    EXPECT_NEAR (record.dispGain.load(), 1.0f - std::pow (8.0f, 1.0f / ratio - 1.0f), 1.0e-4f);
}
