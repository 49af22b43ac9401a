/*
 * Checks the pixel layout of the rack's frame: the side strip, the viewport beside it, and the
 * units and insert slots in the scrolled content. The scroll position is stored as a fraction of
 * the content width, applied on layout and written back by a timer. Layout happens in resized, so
 * the tests call it by hand after a change that leaves the frame's own bounds alone.
 */
#include "gui/mod/ModRackTestSupport.h"

#include <gtest/gtest.h>

using qoguitest::ModRack;
using R = juce::Rectangle<int>;

TEST (ModRackFrame, LaysOutSideStripViewportSlotsAndUnits)
{
    ModRack rack;
    rack.add ({ 0 });
    rack.content.findUnit (0)->widthFactor = 1.5f;
    rack.frame.setBounds (0, 0, 1000, 200);
    rack.frame.resized();

    EXPECT_EQ (rack.frame.getSidePanel().getBounds(), R (1, 1, 24, 198));
    EXPECT_EQ (rack.frame.getViewport().getBounds(), R (25, 1, 974, 198));
    // The width is 190 times the factor, 190 * 1.5 = 285, and x is 5 + 8 + 5 = 18, past the first
    // slot. The slots are 108 high and centred on the unit's 180: 5 + (180 - 108) / 2 = 41.
    EXPECT_EQ (rack.content.findUnit (0)->getBounds(), R (18, 5, 285, 180));
    EXPECT_EQ (rack.content.getAddComps()[0]->getBounds(), R (5, 41, 8, 108));
    EXPECT_EQ (rack.content.getAddComps()[1]->getBounds(), R (308, 41, 8, 108));
    EXPECT_EQ (rack.content.getBounds().getWidth(), 974) << "a strip that fits does not scroll";
    EXPECT_EQ (rack.content.getBounds().getHeight(), 198);

    rack.content.findUnit (0)->minimizeButton.setToggleState (true, juce::dontSendNotification);
    rack.frame.resized();
    EXPECT_EQ (rack.content.findUnit (0)->getWidth(), 25);
}

TEST (ModRackFrame, RestoresTheStoredScrollPositionClampedToTheRange)
{
    ModRack rack;
    rack.add ({ 0 });
    // 5 + 8 + 5 + unit + 5 + 8 + 14 = 2000
    rack.content.findUnit (0)->widthFactor = 1955.0f / 190.0f;
    rack.frame.setBounds (0, 0, 1000, 200);

    // The position is the factor times the content width, held to 2000 - 974 = 1026: 0.5 gives
    // 1000, while 0.9 would give 1800 and stops at 1026.
    for (auto [factor, expected] : { std::pair { 0.5, 1000 }, std::pair { 0.9, 1026 }, std::pair { 0.0, 0 } })
    {
        rack.modTree.setProperty (Mod_MainPanel::viewPosId, factor, nullptr);
        rack.frame.resized();
        ASSERT_EQ (rack.content.getWidth(), 2000);
        EXPECT_EQ (rack.content.getHeight(), 190);
        EXPECT_EQ (rack.frame.getViewport().getViewPositionX(), expected) << factor;
    }

    rack.frame.getViewport().setViewPosition (500, 0);
    rack.frame.timerCallback (Mod_MainPanel::viewPosTimer);
    EXPECT_DOUBLE_EQ ((double) rack.modTree[Mod_MainPanel::viewPosId], 0.25);
}

TEST (ModRackFrame, ANarrowFrameGivesEmptyAreasAndNothingFails)
{
    ModRack rack;
    rack.add ({ 0, 1 });
    rack.frame.setBounds (0, 0, 1, 1);
    EXPECT_EQ (rack.frame.getSidePanel().getWidth(), 0);
    EXPECT_EQ (rack.frame.getViewport().getWidth(), 0);
}
