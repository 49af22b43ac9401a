/*
 * Checks the main filter's rack panel twice: in a rack loaded by a full editor, and alone without
 * one. The state is split over two stores and the tests follow both: the minimised state M_A0_z0
 * sits in the unit's tree, while power (A0_a0) and type (A0_e0) are host parameters. Parameter
 * changes show on the widgets after timers have run, so a test runs those before reading the
 * panel. A click on the power button must reach its parameter without that wait.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_MainFilterPanel.h"

#include <gtest/gtest.h>

namespace
{
using namespace qoguitest;

struct FxMainFilterUnit : ::testing::Test, FxRackFixture
{
    FxMainFilterUnit() { load ("FX:10"); }

    // Panel 0 must exist and be an FX_MainFilterPanel, because the result of the cast is
    // dereferenced directly.
    FX_MainFilterPanel& unit() { return *dynamic_cast<FX_MainFilterPanel*> (content().findPanel (0)); }
    juce::RangedAudioParameter& param (const char* id) { return *editor.processor.apvts.getParameter (id); }
};

TEST_F (FxMainFilterUnit, LivesUnderTheFirstModulatorHeadWithItsTrackUnderTheFilters)
{
    auto tree = fxTree().getChildWithName ("M_A0_");
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (unit().unitTree, tree);
    EXPECT_TRUE (tree.hasProperty ("M_A0_z0"));
    EXPECT_TRUE (tree.hasProperty ("A0_0"));
    EXPECT_FALSE (tree.hasProperty ("M_A0_0"));
    EXPECT_FALSE (tree.hasProperty ("M_A0_a0")) << "power is the host parameter";
    EXPECT_EQ (unit().titleLabel.getText(), "M-FILTER");
    EXPECT_FLOAT_EQ (unit().getWidthFactor(), 0.6f);
    EXPECT_EQ (unit().sideWidgetBgColor, juce::Colour (0xff353535));

    const auto menu = unit().getMyPanelMenu (true);
    bool hasInitialize = false, hasDelete = false;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        hasInitialize |= it.getItem().itemID == QoRackUnitPanelBase::initializeId;
        hasDelete |= it.getItem().itemID == QoRackUnitPanelBase::deleteId;
    }
    EXPECT_TRUE (hasInitialize);
    EXPECT_FALSE (hasDelete);
}

TEST_F (FxMainFilterUnit, PowerAndTypeFollowTheHostParameters)
{
    // Host parameters take values from 0 to 1, so type 3 is converted first; it must come back as
    // button 3 of the selector.
    param ("A0_e0").setValueNotifyingHost (param ("A0_e0").convertTo0to1 (3.0f));
    param ("A0_a0").setValueNotifyingHost (0.0f);
    runTimersDueWithin (150);
    EXPECT_FALSE (unit().powerButton.getToggleState());
    EXPECT_FALSE (unit().typeSelector.isEnabled());
    EXPECT_FALSE (unit().ctrlSeqTarget.isEnabled());
    EXPECT_TRUE (unit().typeSelector.getButton (3).getToggleState());

    param ("A0_a0").setValueNotifyingHost (1.0f);
    runTimersDueWithin (50);
    EXPECT_TRUE (unit().typeSelector.isEnabled());

    // The reverse path: the notification lets the panel write the parameter, which is read with no
    // timer run in between.
    unit().powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_LT (param ("A0_a0").getValue(), 0.5f);
}

TEST_F (FxMainFilterUnit, TheSelectorTakesTheContentLessMarginAndPadding)
{
    // Margin and padding come off all four sides. Here they total 15: x is 10 + 15 = 25, width 60
    // - 30 = 30 and height 400 - 30 = 370. An empty content still moves the origin by 1, but its
    // size stops at 0 instead of going negative.
    EXPECT_EQ (FX_MainFilterPanel::selectorBounds ({ 10, 20, 60, 400 }), juce::Rectangle<int> (25, 35, 30, 370));
    EXPECT_EQ (FX_MainFilterPanel::selectorBounds ({ 0, 0, 60, 40 }), juce::Rectangle<int> (6, 6, 48, 28)); // m = 1, p = 5
    EXPECT_EQ (FX_MainFilterPanel::selectorBounds ({ 0, 0, 0, 0 }), juce::Rectangle<int> (1, 1, 0, 0));

    unit().setSize (171, 269);
    EXPECT_EQ (unit().typeSelector.getBounds(), FX_MainFilterPanel::selectorBounds (unit().contentBounds));
}

TEST_F (FxMainFilterUnit, InitializeChangesOnlyTheMinimisedState)
{
    auto tree = unit().unitTree;
    tree.setProperty ("M_A0_z0", 1, nullptr);
    tree.setProperty ("A0_0", 3.0, nullptr);
    param ("A0_e0").setValueNotifyingHost (param ("A0_e0").convertTo0to1 (2.0f));
    // A ValueTree is a handle to shared data, so it takes a deep copy to keep the values from
    // before the reset.
    const auto before = tree.createCopy();
    const auto type = param ("A0_e0").getValue();

    unit().panelMenuResult (QoRackUnitPanelBase::initializeId);
    EXPECT_EQ ((double) tree["M_A0_z0"], 0.0);
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        if (name != juce::Identifier ("M_A0_z0"))
        {
            EXPECT_EQ (tree[name], before[name]) << name.toString();
        }
    }
    // The type is held by a host parameter, which comparing the tree's properties would not cover.
    EXPECT_EQ (param ("A0_e0").getValue(), type);
}

TEST_F (FxMainFilterUnit, ItsPresetCarriesTheFilterSection)
{
    const auto xml = unit().getXmlStateForSaveingPreset ("Warm");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");

    juce::StringArray attributes;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        attributes.add (xml->getAttributeName (i));
    // StringArray equality respects order, so a reordered attribute fails just as a missing one
    // does.
    EXPECT_EQ (attributes, juce::StringArray ({ "A0_e0", "A0_c0", "A0_d0", "A0_f0", "presetname" }));
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Warm");

    juce::StringArray children;
    for (auto* child : xml->getChildIterator())
        children.add (child->getTagName());
    EXPECT_EQ (children, juce::StringArray ({ "svf", "bp3", "dual", "xover", "formant", "reso" }));
}

TEST (FxMainFilterUnitAlone, OutsideAnEditorItBindsItsTreeOnlyAndSavesOnlyTheName)
{
    LoneFxUnit<FX_MainFilterPanel> lone (0);
    auto& unit = lone.unit;
    EXPECT_EQ (lone.rackTree.getChildWithName ("M_A0_"), unit.unitTree);

    const auto xml = unit.getXmlStateForSaveingPreset ("x");
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getNumChildElements(), 0);
    unit.loadUnitStateFromVt (juce::ValueTree::fromXml (*xml)); // no main panel: nothing happens
}
} // namespace
