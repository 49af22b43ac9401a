/*
 * Checks how RateCtrlPanel switches between a synced and a free rate. A sync flag in the tree
 * decides which of two knobs sharing one place is visible; a click writes the flag, undo restores
 * it, and the knobs swap once pending messages are delivered. The texts for both rates and the
 * layout are covered too.
 */
#include "gui/GuiFakes.h"
#include "gui/widgets/RateCtrlPanel.h"

#include <gtest/gtest.h>

namespace
{
struct RatePanel : ::testing::Test, qoguitest::UnitTreeBinding
{
    RateCtrlPanel panel { juce::Colours::green };
};
} // namespace

TEST_F (RatePanel, PropertiesAndVisibilityFollowSyncAlsoAfterUndo)
{
    panel.prepareParams (tree, attacher, "M0_", true, 9, 20.005f, 0.3f);
    for (auto name : { "M0_h0", "M0_i0", "M0_j0", "M0_k0", "M0_k1", "M0_k2", "M0_k3", "M0_k4" })
        EXPECT_TRUE (tree.hasProperty (name)) << name;
    EXPECT_EQ ((double) tree["M0_j0"], 9.0);
    EXPECT_TRUE (panel.syncRateKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (panel.freeRateKnob.isVisible());
    EXPECT_TRUE (panel.isTimerRunning (RateCtrlPanel::suffixTimer));

    panel.syncButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ ((int) tree["M0_h0"], 0);
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (panel.freeRateKnob.isVisible());
    EXPECT_FALSE (panel.syncRateKnob.isVisible());

    undo.undo();
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (panel.syncRateKnob.isVisible());
    EXPECT_FALSE (panel.freeRateKnob.isVisible());
}

// The clock type picks the suffix: none for 0, T for 1 and D for 2. An index below the list reads
// as its first entry, so -3 gives 128/1 just as 0 does.
TEST_F (RatePanel, DivisionTextCarriesTheClockTypeSuffix)
{
    panel.prepareParams (tree, attacher, "M0_", true, 7, 20.005f, 0.3f);
    EXPECT_EQ (panel.syncRateKnob.valueSlider.getTextFromValue (7.0), "1/1");

    panel.clockTypeButton.getButton (1).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ ((double) tree["M0_i0"], 1.0);
    EXPECT_EQ (panel.syncRateKnob.valueSlider.getTextFromValue (7.0), "1/1T");
    panel.clockTypeButton.getButton (2).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (panel.divisionText (0.0), "128/1D");
    EXPECT_EQ (panel.divisionText (20.0), "1/64D");
    panel.clockTypeButton.getButton (0).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (panel.divisionText (-3.0), "128/1");
}

TEST_F (RatePanel, HzTextAndLayout)
{
    // Position is not linear in Hz: halfway to 20 gives 1.1. The number is padded to four
    // characters, so the unit stays in the same place.
    EXPECT_EQ (RateCtrlPanel::hzText (0.0, 20.005f), "0.01 Hz");
    EXPECT_EQ (RateCtrlPanel::hzText (0.5, 20.005f), "1.1  Hz");
    EXPECT_EQ (RateCtrlPanel::hzText (1.0, 20.005f), "20   Hz");
    EXPECT_EQ (RateCtrlPanel::hzText (1.0, 4.005f), "4    Hz");
    EXPECT_EQ (RateCtrlPanel::hzText (0.0, 1.0f), "0.01 Hz");

    panel.setSize (102, 82); // inner 100 x 80: top row 20, gap 9
    EXPECT_EQ (panel.syncButton.getBounds(), juce::Rectangle<int> (1, 1, 20, 20));
    EXPECT_EQ (panel.clockTypeButton.getBounds(), juce::Rectangle<int> (25, 1, 76, 20));
    // The knobs start at 1 + 20 + 9 = 30 and end at the inner bottom edge, 81.
    EXPECT_EQ (panel.syncRateKnob.getBounds(), juce::Rectangle<int> (1, 30, 100, 51));
    EXPECT_EQ (panel.freeRateKnob.getBounds(), panel.syncRateKnob.getBounds());

    // The border of one pixel on each side uses up the whole panel.
    panel.setSize (2, 2);
    EXPECT_TRUE (panel.syncRateKnob.getBounds().isEmpty());
}
