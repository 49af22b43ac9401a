#include "engine/fx/units/QoFreqShifterEngine.h"
#include "engine/fx/units/ShifterTestSupport.h"

using namespace shiftertest;

namespace
{
constexpr FxId freqShifterId = 26;
const juce::String head ("F_F1_");
} // namespace

TEST (QoFreqShifterEngine, ControlsShiftASineByTheirLaws)
{
    // The properties as the editor writes them: "c" frequency, "d" fine, "e" left-right offset,
    // "g" sideband (0 the upper, 1 the lower), "f" mix. Fine at its top end is held to
    // 0.999999: 99 Hz, not 100.
    struct Case
    {
        double freq, fine, offset, sideband, leftHz, rightHz;
    };
    const Case cases[] = {
        { 0.5, 1.0, 0.5, 0.0, 1099.0, 1099.0 },
        { 0.5, 1.0, 0.5, 1.0, 901.0, 901.0 },
        { 0.75, 0.5, 0.5, 0.0, 1183.76, 1183.76 },
        { 0.5, 1.0, 1.0, 0.0, 1099.0, 1000.0 + 99.0 * 1.3 },
        { 0.5, 0.0, 0.5, 0.0, 901.0, 901.0 },
    };
    for (const auto& c : cases)
    {
        UnitHarness unit (freqShifterId);
        setProperty (unit, head, "c0", c.freq);
        setProperty (unit, head, "d0", c.fine);
        setProperty (unit, head, "e0", c.offset);
        setProperty (unit, head, "g0", c.sideband);
        setProperty (unit, head, "f0", 1.0);
        const auto out = runSine (unit, 1000.0, 1.5);
        EXPECT_NEAR (amplitudeAt (out.left, c.leftHz), 0.45, 0.005) << c.freq << ", " << c.fine << ", " << c.sideband;
        EXPECT_NEAR (amplitudeAt (out.right, c.rightHz), 0.45, 0.005) << c.offset;
    }
}

TEST (QoFreqShifterEngine, PowerOffGlidesToDry)
{
    UnitHarness unit (freqShifterId);
    setProperty (unit, head, "d0", 0.8);
    expectDryAfterPowerOff (unit, head);
}

TEST (QoFreqShifterEngine, AUnitNeverGivenAnOffsetShiftsBothChannelsAlike)
{
    // The state of a unit whose panel was never opened: no "e0" in its tree.
    UnitHarness unit (freqShifterId);
    setProperty (unit, head, "d0", 1.0);
    setProperty (unit, head, "g0", 0.0);
    const auto out = runSine (unit, 1000.0, 1.5);
    EXPECT_NEAR (amplitudeAt (out.left, 1099.0), 0.45, 0.005);
    EXPECT_NEAR (amplitudeAt (out.right, 1099.0), 0.45, 0.005);
}
