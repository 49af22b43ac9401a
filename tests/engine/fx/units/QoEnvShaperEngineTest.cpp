/*
 * Runs the envelope shaper through the rack's test harness and checks its output samples and its
 * core's coefficients. Each test builds its own harness, so no envelope or glide state carries
 * over between tests or knob cases. The audio tests feed a decaying note, which the run overwrites
 * with the output, so they keep a copy of the input to compare with.
 */
#include "engine/fx/FxRackTestSupport.h"
#include "engine/fx/units/QoEnvShaperEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using fxracktest::StereoSignal;
using fxracktest::UnitHarness;

constexpr FxId envShaperId = 29;

/** A decaying 200 Hz note on both channels from the first sample. */
StereoSignal note (int length)
{
    auto signal = StereoSignal::sines (length, 200.0, 0.5f, 200.0, 0.5f);
    for (int i = 0; i < length; ++i)
    {
        const auto decay = std::exp (-(float) i / 4410.0f);
        signal.left[(size_t) i] *= decay;
        signal.right[(size_t) i] *= decay;
    }
    return signal;
}
} // namespace

TEST (QoEnvShaperEngine, NeutralControlsAtFullMixGiveElevenTenthsOfTheInput)
{
    // The stored defaults: attack and sustain 0.5, mix 1 (0.9999999 on the linear rule).
    UnitHarness h (envShaperId);
    auto signal = note (20000);
    const auto input = signal.left;
    h.run (signal);
    // The bound scales with the input; the 1.0e-12 keeps it above zero where the sine crosses
    // zero, as at sample 0.
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (signal.left[i], 1.1f * input[i], 1.0e-6f * std::abs (input[i]) + 1.0e-12f) << i;
}

TEST (QoEnvShaperEngine, KnobEndsKeepATraceOfAttackAndSustain)
{
    // Below 0.5 the amounts start at 0.005 (attack) and 0.01 (sustain), not 0.
    struct Case
    {
        float attack, sustain;
        std::array<float, 2> attackCoefs, sustainReleases;
    };
    const auto neutralA = QoEnvShaper::neutralAttack, neutralR = QoEnvShaper::neutralRelease;
    // In each pair, knobs below 0.5 move only the first entry and knobs above 0.5 only the second;
    // the other stays neutral.
    const Case cases[] = {
        { 0.0f, 0.0f, { std::pow (10.0f, -3.975f), neutralA }, { 1.0f - std::pow (10.0f, -3.177f), neutralR } },
        { 0.5f, 0.5f, { neutralA, neutralA }, { neutralR, neutralR } },
        { 1.0f, 1.0f, { neutralA, std::pow (10.0f, -4.0f) }, { neutralR, 1.0f - std::pow (10.0f, -3.15f) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attack);
        UnitHarness h (envShaperId);
        h.models.fx.envShaper.attack.value = c.attack;
        h.models.fx.envShaper.sustain.value = c.sustain;
        h.runConstant (0.0f, 0.0f, 40 * fxracktest::maxBlock); // past 35 blocks of glide

        const auto& core = dynamic_cast<QoEnvShaperEngine&> (*h.unit).getCore();
        for (size_t j = 0; j < 2; ++j)
        {
            // Attack coefficients lie near 1.0e-4, where an absolute 1.0e-6 would let through an
            // error of about 1 %, so their bound is relative; the releases lie just below 1.
            EXPECT_NEAR (core.getAttackCoefficients()[j], c.attackCoefs[j], 2.0e-4f * c.attackCoefs[j]) << j;
            EXPECT_NEAR (core.getSustainReleases()[j], c.sustainReleases[j], 1.0e-6f) << j;
        }
    }
}

TEST (QoEnvShaperEngine, SwitchedOffItFadesToDry)
{
    UnitHarness h (envShaperId);
    h.models.fx.envShaper.attack.value = 1.0f;
    auto warm = note (4096);
    h.run (warm);

    h.models.fx.envShaper.power = false;
    auto signal = note (8192);
    const auto input = signal.left;
    h.run (signal);
    EXPECT_NE (signal.left[100], input[100]) << "the mixer's 0.05 s ramp, not a cut";
    // By sample 4096 the ramp is over, and dry must then be bit-exact, hence no tolerance.
    for (size_t i = 4096; i < input.size(); ++i)
        ASSERT_EQ (signal.left[i], input[i]) << i;
}
