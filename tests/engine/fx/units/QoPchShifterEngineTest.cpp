#include "engine/fx/units/QoPchShifterEngine.h"
#include "engine/fx/units/ShifterTestSupport.h"

#include <cmath>

using namespace shiftertest;

namespace
{
constexpr FxId pitchId = 25;
const juce::String head ("F_F0_");

/** The strongest tone of the left output over its last half second, within 5 % of hz. */
double measuredPitch (const StereoSignal& out, double hz)
{
    const auto length = (int) (0.5 * rate);
    return filtertest::strongestTone (out.left.data(), (int) out.left.size() - length, length, 0.95 * hz, 1.05 * hz, 0.5, rate);
}
} // namespace

TEST (QoPchShifterEngine, TargetLawOfSemitonesAndFine)
{
    struct Case
    {
        float semitones, fine, target;
    };
    const Case cases[] = {
        { 0.0f, 0.5f, 0.0f },
        { 12.0f, 0.5f, 0.999994f },                                  // 2^(12 · 0.083333) − 1
        { -12.0f, 0.5f, -0.5f },
        { 20.0f, 0.5f, 0.999994f },                                  // held to an octave
        { 7.0f, 0.5f, std::pow (2.0f, 7.0f * 0.083333f) - 1.0f },
        { 0.0f, 0.0f, std::pow (2.0f, -0.49999f * 0.083333f) - 1.0f }, // fine ±0.5 semitone
        { 0.0f, 1.0f, std::pow (2.0f, 0.499999f * 0.083333f) - 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (QoPchShifterEngine::pitchTarget (c.semitones, c.fine), c.target, 2.0e-6f) << c.semitones << ", " << c.fine;
}

TEST (QoPchShifterEngine, ShiftedSineMeasuresAtTheTransposedPitch)
{
    // A full-depth modulation of +0.5 moves the tune by six semitones. The grains restart at
    // the phase rate (12.9 Hz an octave up with 77.5 ms grains), each with the phase the input
    // turned in a grain, so the output's lines stand that rate apart around the transposed
    // pitch: the strongest lies within one step (1.5 % an octave up from 441 Hz).
    struct Case
    {
        double tune, modulation, ratio;
    };
    const Case cases[] = { { 12.0, 0.0, 2.0 }, { -12.0, 0.0, 0.5 }, { 7.0, 0.0, std::pow (2.0, 7.0 / 12.0) }, { 0.0, 0.5, std::sqrt (2.0) } };
    for (const auto& c : cases)
    {
        UnitHarness unit (pitchId);
        setProperty (unit, head, "c0", c.tune);
        if (c.modulation != 0.0)
            unit.modulate (unit.models.fx.pchShifter.semitones, 1.0f, (float) c.modulation);
        const auto out = runSine (unit, 441.0, 1.5);
        EXPECT_NEAR (measuredPitch (out, 441.0 * c.ratio) / (441.0 * c.ratio), 1.0, 0.015) << c.tune << ", " << c.modulation;
    }
}

TEST (QoPchShifterEngine, PowerOffGlidesToDry)
{
    UnitHarness unit (pitchId);
    setProperty (unit, head, "c0", 5.0);
    expectDryAfterPowerOff (unit, head);
}
