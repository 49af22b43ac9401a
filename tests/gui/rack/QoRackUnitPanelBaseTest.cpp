/*
 * Covers the frame that rack units share: the side strip with its toggles and title, the minimised
 * form, the start of a rack drag, drop highlighting and the copying of parameters between trees.
 * The fixture puts one unit of 300 by 100 into a fake editor, and the expected pixels follow from
 * that size. Tests that change a size, colour or flag then call resized or setSize, since the
 * layout is worked out there and not when the field is written.
 */
#include "gui/GuiFakes.h"
#include "gui/rack/RackTestUnit.h"

#include <gtest/gtest.h>

namespace
{
using qoguitest::RackTestUnit;

struct RackFrame : ::testing::Test
{
    RackFrame()
    {
        editor.addAndMakeVisible (unit);
        unit.setBounds (0, 0, 300, 100);
    }

    /** A drag event at position whose button went down pressMs before. */
    juce::MouseEvent dragAt (juce::Point<float> position, int pressMs)
    {
        // Read once and used for both times, so the press length is exactly pressMs however slowly
        // the test runs.
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &unit, &unit, now, position,
                                 now - juce::RelativeTime::milliseconds (pressMs), 1, true);
    }

    qoguitest::FakeEditor editor;
    RackTestUnit unit;
};
} // namespace

TEST_F (RackFrame, LaysOutStripChromeAndTitle)
{
    // 100 high: strip 12 wide, toggles 10 square one pixel in, gaps 3.
    EXPECT_EQ (unit.contentBounds, juce::Rectangle<int> (12, 0, 288, 100));
    EXPECT_EQ (unit.getSideStripBounds(), juce::Rectangle<float> (0, 0, 12, 100));
    // From the top the toggles start at 2 and at 2 + 10 + 3 = 15; from the bottom at 88 and 75,
    // which leaves 2 pixels below the last one.
    EXPECT_EQ (unit.powerButton.getBounds(), juce::Rectangle<int> (1, 2, 10, 10));
    EXPECT_EQ (unit.minimizeButton.getBounds(), juce::Rectangle<int> (1, 15, 10, 10));
    EXPECT_EQ (unit.ddItem.getBounds(), juce::Rectangle<int> (1, 75, 10, 10));
    EXPECT_EQ (unit.ctrlSeqTarget.getBounds(), juce::Rectangle<int> (1, 88, 10, 10));
    // The title fills what is left, 2 pixels clear of its neighbours: from 25 + 2 = 27 down to 75
    // - 2 = 73, a height of 46.
    EXPECT_EQ (unit.titleLabel.getBounds(), juce::Rectangle<int> (1, 27, 10, 46));
    unit.sideWidgetBgColor = juce::Colour (0xff414141);
    unit.updateSideWidgetBgColor();
    unit.resized();
    EXPECT_EQ (unit.titleLabel.getProperties()["bgcolor"].toString(), "ff414141");

    const auto image = unit.createComponentSnapshot (unit.getLocalBounds());
    // Column 11 is the last one of the strip, so this also pins down its width of 12.
    EXPECT_EQ (image.getPixelAt (11, 6), unit.sideWidgetBgColor);
    EXPECT_EQ (image.getPixelAt (150, 50), unit.unitBodyColor);

    // FX units: no drag item, the title reaches down to the track box.
    unit.ddItemHidden = true;
    unit.resized();
    // Without the drag item the title ends 2 pixels above the track box at 88, so its height is 86
    // - 27 = 59.
    EXPECT_EQ (unit.titleLabel.getBounds(), juce::Rectangle<int> (1, 27, 10, 59));

    // At 50 high the gaps keep their minimum of 2 (strip 6, no margin, top 1).
    unit.setSize (300, 50);
    EXPECT_EQ (unit.minimizeButton.getBounds(), juce::Rectangle<int> (0, 1 + 6 + 2, 6, 6));
}

TEST_F (RackFrame, MinimisedStripCoversTheUnitAndContentKeepsItsPlace)
{
    unit.minimizeButton.setToggleState (true, juce::dontSendNotification);
    unit.setSize (40, 100);

    EXPECT_EQ (unit.getSideStripBounds(), juce::Rectangle<float> (0, 0, 40, 100));
    // The content keeps the bounds of the full-width unit although the unit is now 40 wide, so
    // minimising does not squeeze its controls.
    EXPECT_EQ (unit.contentBounds, juce::Rectangle<int> (12, 0, 288, 100));
    EXPECT_TRUE (unit.getChromePaths()[3].isEmpty());
    // The power button grows with the strip: 40 less one pixel on each side gives 38.
    EXPECT_EQ (unit.powerButton.getBounds(), juce::Rectangle<int> (1, 2, 38, 38));

    // Not minimised, a unit narrower than the strip is all strip.
    unit.minimizeButton.setToggleState (false, juce::dontSendNotification);
    unit.setSize (10, 100);
    EXPECT_EQ (unit.getSideStripBounds(), juce::Rectangle<float> (0, 0, 10, 100));
}

TEST_F (RackFrame, RackDragStartsOnlyInTheStripAboveTheTitleEndAfterTheDelay)
{
    // The strip spans x 0 to 11 and the title ends at 73, so this point is inside and 60 ms is
    // long enough. The next checks break one condition at a time.
    EXPECT_TRUE (unit.isRackDragStart (dragAt ({ 5, 40 }, 60)));
    EXPECT_FALSE (unit.isRackDragStart (dragAt ({ 5, 40 }, 10)));  // too soon
    EXPECT_FALSE (unit.isRackDragStart (dragAt ({ 12, 40 }, 60))); // right of the strip
    EXPECT_FALSE (unit.isRackDragStart (dragAt ({ 5, 80 }, 60)));  // below the title
    EXPECT_FALSE (unit.isRackDragStart (dragAt ({ 5, 88 }, 60)));  // the track box square
    EXPECT_TRUE (unit.isRackDragStart (dragAt ({ 5, 72 }, 41)));   // exactly the delay, the title's last row
}

TEST_F (RackFrame, HighlightFollowsAcceptedDragsAndADropReachesTheUnit)
{
    // Serves only as the component the drag comes from; the description string decides whether the
    // unit takes it.
    auto& source = unit.powerButton;
    EXPECT_FALSE (unit.isInterestedInDragSource (qoguitest::dragFrom (source, "LFO1")));
    const auto details = qoguitest::dragFrom (source, "3_panel");
    ASSERT_TRUE (unit.isInterestedInDragSource (details));

    unit.itemDragEnter (details);
    EXPECT_TRUE (unit.isDragOver);
    EXPECT_TRUE (unit.getBgPanel().isHighlightShown());
    unit.itemDragExit (details);
    EXPECT_FALSE (unit.getBgPanel().isHighlightShown());

    unit.itemDragEnter (details);
    // JUCE sends no exit after a drop, so the drop itself has to clear the flag and the highlight.
    unit.itemDropped (details);
    EXPECT_FALSE (unit.isDragOver);
    EXPECT_FALSE (unit.getBgPanel().isHighlightShown());
    EXPECT_EQ (unit.drops, 1);
}

TEST_F (RackFrame, SyncCopiesOnlySharedPropertiesWithUndo)
{
    juce::ValueTree src ("s");
    src.setProperty ("F_B0_c0", 5.0, nullptr);
    src.setProperty ("other", 2.0, nullptr);
    unit.syncValueTreeNotifyListeners (src, unit.tree);

    EXPECT_EQ ((double) unit.tree["F_B0_c0"], 5.0);
    // A key the target lacks is skipped, so a sync cannot add foreign properties to a unit.
    EXPECT_FALSE (unit.tree.hasProperty ("other"));
    EXPECT_TRUE (unit.undo.canUndo());
}
