/*
 * Exercises the side panel of a rack: its power switch, its menu and its layout. The fixture binds
 * the minimise buttons of two units to their value trees through an attacher that shares one undo
 * manager, so a menu command travels from the panel to the buttons, into the trees and on to the
 * undo history. The fake rack counts the calls that come back to it.
 */
#include "gui/GuiFakes.h"
#include "gui/rack/FakeRack.h"
#include "gui/rack/ParentRackSidePanel.h"
#include "gui/rack/RackTestUnit.h"

#include <gtest/gtest.h>

namespace
{
struct SidePanel : ::testing::Test
{
    SidePanel()
    {
        rack.addAndMakeVisible (panel);
        for (auto* unit : { &unitA, &unitB })
        {
            rack.addAndMakeVisible (*unit);
            attacher.attachToButton (unit->tree, "F_B0_m0", false, unit->minimizeButton, true);
        }
    }

    // Declared before the attacher, which keeps working with its address and so must be destroyed
    // first.
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree rackTree { "rack" };
    qoguitest::FakeRack rack;
    ParentRackSidePanel panel;
    qoguitest::RackTestUnit unitA, unitB;
};
} // namespace

TEST_F (SidePanel, MissingPowerIsCreatedOnWithoutUndo)
{
    panel.prepareParams (rackTree, attacher, "M_Z0_a0");
    EXPECT_EQ (rackTree["M_Z0_a0"], juce::var (1));
    EXPECT_TRUE (panel.powerButton.getToggleState());
    // The default is written outside the undo history, so opening a rack leaves the user nothing
    // to undo.
    EXPECT_FALSE (undo.canUndo());

    panel.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ ((int) rackTree["M_Z0_a0"], 0);
    EXPECT_EQ (rack.powerSyncs, 1);
}

TEST_F (SidePanel, MinimizeAllAndUnminimizeAllLandInTheUndoHistory)
{
    const auto menu = panel.getRackMenu();
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? "-" : it.getItem().text + "=" + juce::String (it.getItem().itemID));
    EXPECT_EQ (texts.joinIntoString (","), "Minimize All=1000,Unminimize All=1001,-,Delete All=1002");

    panel.rackMenuResult (1000); // an empty rack still relayouts and stores its order
    EXPECT_EQ (rack.relayouts, 1);

    rack.units = { &unitA, &unitB };
    // Each command gets its own transaction, so one undo below takes back one command for both
    // units.
    undo.beginNewTransaction();
    panel.rackMenuResult (1000);
    EXPECT_EQ ((int) unitA.tree["F_B0_m0"], 1);
    EXPECT_EQ ((int) unitB.tree["F_B0_m0"], 1);
    EXPECT_EQ (rack.relayouts, 2);

    undo.beginNewTransaction();
    panel.rackMenuResult (1001);
    EXPECT_EQ ((int) unitA.tree["F_B0_m0"], 0);
    undo.undo();
    EXPECT_EQ ((int) unitA.tree["F_B0_m0"], 1);
    undo.undo();
    // The second undo reaches back past the first Minimize All, to the state before it.
    EXPECT_EQ ((int) unitB.tree["F_B0_m0"], 0);

    panel.rackMenuResult (1002);
    // JUCE reports 0 for a menu dismissed without a choice, which must not delete anything.
    panel.rackMenuResult (0);
    EXPECT_EQ (rack.deletions, 1);
    // Three relayouts: the empty rack, Minimize All and Unminimize All. Undo and Delete All add
    // none.
    EXPECT_EQ (rack.relayouts, 3);
}

TEST_F (SidePanel, LayoutStacksPowerLabelAndMenuWithClampedMargins)
{
    panel.setSize (40, 400);
    EXPECT_EQ (panel.powerButton.getBounds(), juce::Rectangle<int> (3, 14, 29, 29));
    EXPECT_EQ (panel.menuButton.getBounds(), juce::Rectangle<int> (3, 357, 29, 29));
    // One pixel separates the parts: 14 + 29 + 1 = 44 and 44 + 312 + 1 = 357.
    EXPECT_EQ (panel.rackLabel.getBounds(), juce::Rectangle<int> (3, 44, 29, 312));

    panel.setSize (10, 100); // margin held at 1
    // The button sits one pixel inside the margin, hence 1 + 1 here and 10 + 1 at width 300.
    EXPECT_EQ (panel.powerButton.getX(), 2);
    panel.setSize (300, 1000); // margin held at 10
    EXPECT_EQ (panel.powerButton.getX(), 11);

    const auto image = panel.createComponentSnapshot ({ 0, 0, 40, 400 });
    EXPECT_EQ (image.getPixelAt (2, 200), panel.rackLabel.findColour (juce::Label::backgroundColourId));
}
