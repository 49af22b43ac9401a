/*
 * Checks the geometry and scrolling of the rack view at 800 by 300 pixels. Unit widths follow from
 * the height, the row of slots and units gives the content its width, and the viewport scrolls
 * over it. The scroll position is kept in the tree as a share of the content width, property
 * viewposfactorx, which resized reads and updateViewPosFactor or the scroll watch timer writes.
 * The expected numbers depend on one another, so a changed margin or slot width shifts several of
 * them.
 */
#include "FxRackTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace qoguitest;

// Passing false skips the wait for the first delayed rebuild, so the rack starts without units or
// slots and a test fills it by load or by running the timers itself.
struct FxRackView : ::testing::Test, FxRackFixture
{
    FxRackView() : FxRackFixture (800, 300, false) {}
};

TEST_F (FxRackView, LaysOutOneRowWhoseWidthsFollowTheContentHeight)
{
    load ("FX:10");
    EXPECT_EQ (rack.getSidePanel().getBounds(), juce::Rectangle<int> (1, 1, 19, 298));
    EXPECT_EQ (rack.getViewport().getBounds(), juce::Rectangle<int> (20, 1, 779, 298));
    EXPECT_EQ (rack.getViewport().getScrollBarThickness(), 13);
    // Units are sized as if the scroll bar took its 13 pixels: 298 - 13 = 285, less 8 above and
    // below gives 269. Along the row, a slot at 8 is 6 wide, another gap of 8 puts the unit at 22,
    // and 22 + 171 + 8 = 201 is the next slot.
    EXPECT_EQ (content().findPanel (0)->getBounds(), juce::Rectangle<int> (22, 8, 171, 269));
    EXPECT_EQ (content().addComps[0]->getBounds(), juce::Rectangle<int> (8, 61, 6, 163));
    EXPECT_EQ (content().addComps[1]->getBounds(), juce::Rectangle<int> (201, 61, 6, 163));
    EXPECT_EQ (content().insertSlotWidth, 6);
    EXPECT_EQ (content().getBounds().getWidth(), 779);
    EXPECT_EQ (content().getHeight(), 298);
    EXPECT_TRUE (rack.getViewport().getHorizontalScrollBar().isVisible()) << "never hides itself";

    content().findPanel (0)->minimizeButton.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (content().findPanel (0)->getWidth(), 37);
    EXPECT_EQ (content().addComps[1]->getX(), 22 + 37 + 8);
}

TEST_F (FxRackView, EmptyEntriesTakeTheMinimisedWidthWithASlotOnEachSide)
{
    load ("FX:10 440");
    // The rectangles alternate slot, entry, slot, so two entries give 2 * 2 + 1 = 5 and the empty
    // entry is at index 3.
    ASSERT_EQ (content().slotRects.size(), 5u);
    EXPECT_EQ (content().slotRects[3], juce::Rectangle<int> (201 + 6 + 8, 8, 37, 269));
    EXPECT_EQ (content().addComps[2]->getX(), 215 + 37 + 8);
}

TEST_F (FxRackView, AWideRackScrollsAndKeepsItsStoredShare)
{
    load ("FX:10 20 30 40 50 60 70 80 90 100 110 120 130 140");
    const auto width = content().getWidth();
    // Above 2000 pixels both shares tried below are reachable: half of 2000 is 1000, and the view
    // can scroll to 2000 - 779 = 1221. A narrower row would clamp them and spoil the comparison.
    ASSERT_GT (width, 2000);
    EXPECT_EQ (content().getHeight(), 298 - 13);

    for (auto share : { 0.25, 0.5 })
    {
        fxTree().setProperty ("viewposfactorx", share, nullptr);
        rack.resized();
        EXPECT_EQ (rack.getViewport().getViewPositionX(), (int) (share * width));
    }

    // A share of 0.9 leaves a tenth of the content to the right, less than the view is wide, so
    // the position stops where the content ends.
    fxTree().setProperty ("viewposfactorx", 0.9, nullptr);
    rack.resized();
    EXPECT_EQ (rack.getViewport().getViewPositionX(), width - rack.getViewport().getViewWidth()) << "limited";

    fxTree().setProperty ("viewposfactorx", "not a number", nullptr);
    rack.resized();
    EXPECT_EQ (rack.getViewport().getViewPositionX(), 0);

    rack.getViewport().setViewPosition (100, 0);
    rack.updateViewPosFactor();
    EXPECT_DOUBLE_EQ ((double) fxTree()["viewposfactorx"], 100.0 / width);
}

TEST_F (FxRackView, BringUnitIntoViewKeepsTwoSlotWidthsOfRoom)
{
    load ("FX:10 20 30 40 50 60 70");
    auto& viewport = rack.getViewport();
    const int m = content().insertSlotWidth;

    rack.bringUnitIntoView (0);
    EXPECT_EQ (viewport.getViewPositionX(), 0) << "fully visible";

    auto* last = content().findPanel (6);
    rack.bringUnitIntoView (6);
    EXPECT_EQ (viewport.getViewPositionX(), last->getRight() + 2 * m - viewport.getViewWidth());

    auto* second = content().findPanel (1);
    rack.bringUnitIntoView (1);
    EXPECT_EQ (viewport.getViewPositionX(), second->getX() - 2 * m);

    rack.bringUnitIntoView (0);
    EXPECT_EQ (viewport.getViewPositionX(), content().findPanel (0)->getX() - 2 * m);

    rack.bringUnitIntoView (33);
    EXPECT_EQ (viewport.getViewPositionX(), content().findPanel (0)->getX() - 2 * m) << "no such unit";

    // The unit is moved to x 5 by hand because its normal place at 22 would still give 22 - 12 =
    // 10; from 5 the target is 5 - 12 = -7, which must become 0.
    viewport.setViewPosition (300, 0);
    content().findPanel (0)->setTopLeftPosition (5, 8);
    rack.bringUnitIntoView (0);
    EXPECT_EQ (viewport.getViewPositionX(), 0) << "never below 0";
}

TEST_F (FxRackView, TheWheelScrollsOverTheSidePanelButNotOverTheUnits)
{
    load ("FX:10 20 30 40 50 60 70");
    auto& viewport = rack.getViewport();
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;

    auto* unit = content().findPanel (1);
    unit->mouseWheelMove (mouseEvent (*unit), wheel);
    EXPECT_EQ (viewport.getViewPositionX(), 0) << "the viewport takes and ignores it";

    auto& side = rack.getSidePanel();
    side.mouseWheelMove (mouseEvent (side), wheel);
    EXPECT_GT (viewport.getViewPositionX(), 0);
}

TEST_F (FxRackView, BuildsItsUnitsAfterHalfASecondAndStoresTheScrollPositionWhenItMoved)
{
    fxTree().setProperty ("F_Z0_b0", "FX:10 20 30 40 50 60 70", nullptr);
    EXPECT_TRUE (content().unitPanels.isEmpty());
    EXPECT_TRUE (content().addComps.empty());
    runTimersDueWithin (FX_CenterContent::firstRebuildDelayMs + 100);
    EXPECT_EQ (entries(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }));

    PropertyWrites writes (fxTree(), "viewposfactorx");
    // The timer callback is called directly, so no waiting is involved. It writes only when the
    // position has moved, which spares the tree's listeners a change on each tick.
    rack.timerCallback (FX_MainPanel::scrollWatchTimer);
    EXPECT_EQ (writes.count, 0) << "unchanged";

    rack.getViewport().setViewPosition (250, 0);
    rack.timerCallback (FX_MainPanel::scrollWatchTimer);
    EXPECT_EQ (writes.count, 1);
    EXPECT_DOUBLE_EQ ((double) fxTree()["viewposfactorx"], 250.0 / content().getWidth());
}

TEST_F (FxRackView, TheScrollBarTakesTheThemeColours)
{
    auto& bar = rack.getViewport().getHorizontalScrollBar();
    EXPECT_EQ (bar.findColour (juce::ScrollBar::backgroundColourId), juce::Colour (0xff313334));
    EXPECT_EQ (bar.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xffaaaaaa));
    EXPECT_EQ (rack.getSidePanel().rackLabel.getText(), "FX");
    EXPECT_EQ (rack.getSidePanel().powerButton.getTooltip(), "FX rack on/off");
}
} // namespace
