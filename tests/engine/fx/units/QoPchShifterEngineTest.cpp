#include "engine/fx/units/QoPchShifterEngine.h"
#include "engine/fx/units/ShifterTestSupport.h"
#include "support/AutocorrelationPeriod.h"

#include <cmath>

using namespace shiftertest;

namespace
{
constexpr FxId pitchId = 25;
const juce::String head ("F_F0_");

/** The period in samples of the left output, over its last 8192 samples. */
double measuredPeriod (const StereoSignal& out, double expected)
{
    const auto length = 8192;
    const auto start = (int) out.left.size() - length - (int) (2.0 * expected) - 2;
    return periodtest::autocorrelationPeriod (out.left.data(), start, length, expected);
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
    // 441 Hz: a period of 100 samples at 44.1 kHz. A full-depth modulation of +0.5 moves the
    // tune by six semitones.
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
        const auto out = runSine (unit, 441.0, 1.0);
        const auto expected = 100.0 / c.ratio;
        EXPECT_NEAR (measuredPeriod (out, expected), expected, 0.01 * expected) << c.tune << ", " << c.modulation;
    }
}

TEST (QoPchShifterEngine, PowerOffGlidesToDry)
{
    UnitHarness unit (pitchId);
    setProperty (unit, head, "c0", 5.0);
    expectDryAfterPowerOff (unit, head);
}
