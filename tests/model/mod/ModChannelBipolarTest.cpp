/*
 * Checks how the bipolar switches of the modulation units reach the per-channel table
 * channelBipolar. Setting a tree property stores the switch in the unit's record and raises a
 * flag; the table itself moves only when refreshChannelBipolarIfChanged runs, which returns true
 * once and then false until a switch changes again. The tests compare the table as a string of 56
 * characters.
 */
#include "BoundModModel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using qotest::BoundModModel;

namespace
{
/** '1' for a bipolar channel, '0' for a unipolar one, channel 0 first. */
std::string mapOf (const ModDataHandler& model)
{
    std::string map;
    for (const auto bipolar : model.channelBipolar)
        map += bipolar ? '1' : '0';
    return map;
}

//                          LFO     RND ENV XY      STP SHP 2D LFO  MACRO   GATE MATH
const std::string allOff = "00000000" "0000" "0000" "11111111" "0000" "0000" "11111111" "00000000" "0000" "1111";
// ENV and GATE stay 0 although the test sets their c0 too: for these types that letter is another
// field.
const std::string allOn  = "11111111" "1111" "0000" "11111111" "1111" "1111" "11111111" "11111111" "0000" "1111";
} // namespace

TEST (ModChannelBipolar, SwitchableChannelsFollowTheirUnitsAtTheRefresh)
{
    BoundModModel bound;
    EXPECT_EQ (mapOf (*bound.model), allOff);
    EXPECT_TRUE (bound.model->refreshChannelBipolarIfChanged()) << "the first block picks up the switches";
    EXPECT_FALSE (bound.model->refreshChannelBipolarIfChanged());

    for (int unit = 0; unit < 8; ++unit)
    {
        bound.set ("M_A" + juce::String (unit) + "_c0", "1");
        // Macros keep their bipolar switch under d0; c0 is their on switch.
        bound.set ("M_H" + juce::String (unit) + "_d0", "1");
    }
    for (int unit = 0; unit < 4; ++unit)
        for (const auto* head : { "M_B", "M_E", "M_F", "M_C", "M_D", "M_G", "M_I", "M_J" })
            bound.set (head + juce::String (unit) + "_c0", "1");

    EXPECT_EQ (mapOf (*bound.model), allOff) << "nothing moves before the rack's refresh";

    {
        qotest::AllocationCounter counter;
        EXPECT_TRUE (bound.model->refreshChannelBipolarIfChanged());
        EXPECT_EQ (counter.getCount(), 0u);
    }
    EXPECT_EQ (mapOf (*bound.model), allOn);
    EXPECT_FALSE (bound.model->bipolarChanged.load());
}

TEST (ModChannelBipolar, EachSwitchLandsOnItsOwnChannel)
{
    struct Case
    {
        const char* id;
        int channel;
    };

    // The channel is the type's first channel plus the unit digit: M_F3 is 28 + 3 = 31. A spare
    // M_A8 counted the same way would hit channel 8, the first random unit.
    const Case cases[] = {
        { "M_A0_c0", 0 }, { "M_A7_c0", 7 }, { "M_B0_c0", 8 }, { "M_B3_c0", 11 },
        { "M_E0_c0", 24 }, { "M_E3_c0", 27 }, { "M_F0_c0", 28 }, { "M_F3_c0", 31 },
        { "M_H0_d0", 40 }, { "M_H7_d0", 47 },
        { "M_A8_c0", -1 }, { "M_B4_c0", -1 }, { "M_F4_c0", -1 }, { "M_H8_d0", -1 },  // spare records
    };

    for (const auto& c : cases)
    {
        BoundModModel bound;
        bound.set (c.id, "1");
        bound.model->refreshChannelBipolarIfChanged();

        auto expected = allOff;
        if (c.channel >= 0)
            expected[(size_t) c.channel] = '1';
        EXPECT_EQ (mapOf (*bound.model), expected) << c.id;
    }
}
