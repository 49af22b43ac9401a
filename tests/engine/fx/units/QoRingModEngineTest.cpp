#include "engine/fx/units/QoRingModEngine.h"
#include "engine/fx/units/ShifterTestSupport.h"

#include <cmath>

using namespace shiftertest;

namespace
{
constexpr FxId ringModId = 42;
const juce::String head ("F_E5_");

/** The frequency position of a 100 Hz carrier. */
const double position100Hz = std::log (1.0 + 99.0 * 7499.0 / 10000.0) / std::log (7500.0);
} // namespace

TEST (QoRingModEngine, MixIsLinear)
{
    // Mix 0.5: the dry 1 kHz at 0.5 (not 0.707 as under the square-root rule), the sidebands
    // at half their 0.5657 and 0.2828.
    UnitHarness unit (ringModId);
    setProperty (unit, head, "c0", position100Hz);
    setProperty (unit, head, "e0", 0.5);
    const auto out = runSine (unit, 1000.0, 1.5);
    EXPECT_NEAR (amplitudeAt (out.left, 1000.0), 0.5, 0.003);
    EXPECT_NEAR (amplitudeAt (out.left, 1100.0), 0.5657 / 2.0, 0.003);
    EXPECT_NEAR (amplitudeAt (out.left, 900.0), 0.2828 / 2.0, 0.003);
}

TEST (QoRingModEngine, OffsetHasADeadZoneAroundItsMiddle)
{
    struct Case
    {
        double offset;
        bool same;
    };
    // Through the 128-point table the dead zone spans the points 63/127 to 64/127
    // (0.49606..0.50394); just outside them the table leans towards its neighbours' offsets.
    for (const auto& c : { Case { 0.4961, true }, Case { 0.5, true }, Case { 0.5039, true }, Case { 0.4951, false }, Case { 0.51, false } })
    {
        UnitHarness unit (ringModId);
        setProperty (unit, head, "d0", c.offset);
        setProperty (unit, head, "e0", 1.0);
        const auto out = runSine (unit, 1000.0, 0.5);
        const std::vector<float> left (out.left.end() - 512, out.left.end()), right (out.right.end() - 512, out.right.end());
        EXPECT_EQ (left == right, c.same) << c.offset;
    }
}

TEST (QoRingModEngine, PowerOffGlidesToDry)
{
    UnitHarness unit (ringModId);
    expectDryAfterPowerOff (unit, head);
}
