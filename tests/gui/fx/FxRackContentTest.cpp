/*
 * Checks that a rack of FX unit panels and the tree behind it stay in step. The rack text in
 * property F_Z0_b0 lists the units in order; a rebuild reads it, makes the panels and slots, drops
 * the trees of absent units and writes the text back in normal form. Adding, dropping, deleting
 * and minimising run the other way, from the panels to the text. Tests compare entries with
 * rackText because an empty entry shows in the first but not in the second. Work the rack puts off
 * needs runTimersDueWithin before its result can be seen.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FxUnitPanelFactory.h"

#include <gtest/gtest.h>

namespace
{
using namespace qoguitest;

struct FxRackContent : ::testing::Test, FxRackFixture
{
};

TEST_F (FxRackContent, ARebuildWritesTheRackTextBackInNormalForm)
{
    // A token is ten times the type plus one, with the minimised state as its last digit: 161
    // gives 16 - 1 = type 15, minimised, and 10 is the main filter, type 0, open. Tokens that name
    // no type are not written back. The main filter is added when the text lacks it, but keeps its
    // place when the text has one, as in 160 10.
    const std::pair<const char*, const char*> cases[] {
        { "FX:160 10 161", "FX:160 10" }, // the repeat dropped, the first token's digit kept
        { "FX:160", "FX:10 160" },        // the main filter put first
        { "AB:10 161", "FX:10 161" },     // any three leading characters
        { "FX:10 440", "FX:10" },         // type 43: an empty entry
        { "FX:-20", "FX:10" },
        { "FX:5 10", "FX:10" },
        { "FX:10x", "FX:10" },
        { "FX:", "FX:10" },
        { "FX", "FX:10" },
        { "", "FX:10" },
        { "FX:\t10\r\n161  \t 330", "FX:10 161 330" },
    };

    for (const auto& [stored, normal] : cases)
    {
        load (stored);
        EXPECT_EQ (rackText(), normal) << '"' << stored << '"';
        EXPECT_NE (content().findPanel (0), nullptr) << '"' << stored << '"';
    }

    fxTree().removeProperty ("F_Z0_b0", nullptr);
    content().recallModuleState();
    EXPECT_EQ (rackText(), "FX:10");
}

TEST_F (FxRackContent, EmptyEntriesKeepTheirPlaceUntilTheNextRebuild)
{
    load ("FX:5 10");
    // Token 5 gives 5 / 10 - 1 = -1, an entry without a panel. It still takes a place, and there
    // is one slot more than entries, so two entries have three slots.
    EXPECT_EQ (entries(), (std::vector<int> { -1, 0 }));
    EXPECT_EQ (content().addComps.size(), 3u);

    load ("FX:10 5 7"); // 5 asks for type -1, 7 repeats it
    EXPECT_EQ (entries(), (std::vector<int> { 0, -1 }));

    // The load above already wrote the text back without the empty entry, so this second rebuild
    // reads FX:10 and has nothing to make it from.
    content().recallModuleState();
    EXPECT_EQ (entries(), (std::vector<int> { 0 }));

    load ("AB:10 161");
    EXPECT_TRUE (content().findPanel (15)->minimizeButton.getToggleState());
    EXPECT_EQ (content().findPanel (15)->unitTree["F_D0_z0"].toString(), "1");
}

TEST_F (FxRackContent, ARebuildPrunesTheTreesOfUnitsNoLongerInTheRack)
{
    const juce::SharedResourcePointer<ParamHeadHandler> heads;
    load ("FX:10 20 330");
    ASSERT_TRUE (fxTree().getChildWithName (heads->fxPrmHeads[1]).isValid());
    fxTree().appendChild (juce::ValueTree ("notAUnit"), nullptr);

    load ("FX:330 10");
    EXPECT_FALSE (fxTree().getChildWithName (heads->fxPrmHeads[1]).isValid());
    EXPECT_TRUE (fxTree().getChildWithName (heads->fxPrmHeads[32]).isValid());
    EXPECT_TRUE (fxTree().getChildWithName ("M_A0_").isValid());
    EXPECT_TRUE (fxTree().getChildWithName ("notAUnit").isValid());
}

TEST_F (FxRackContent, AddModuleInsertsOnceAtTheSlotIndex)
{
    load ("FX:10");
    // Slot 0 lies before the first entry, and slot 2 in the next call lies after the second, the
    // end of the rack. Type 15 is stored as (15 + 1) * 10 = 160.
    content().addModule (15, 0);
    EXPECT_EQ (rackText(), "FX:160 10");
    content().addModule (31, 2);
    EXPECT_EQ (rackText(), "FX:160 10 320");
    EXPECT_EQ (content().addComps.size(), 4u);

    PropertyWrites writes (fxTree(), "F_Z0_b0");
    content().addModule (15, 3);
    EXPECT_EQ (entries(), (std::vector<int> { 15, 0, 31 }));
    EXPECT_EQ (writes.count, 0) << "an unchanged text tells no listener";
}

TEST_F (FxRackContent, TheFactoryPutsOneEntryPerCallAtItsIndex)
{
    load ("FX:10 20 30");
    const auto children = content().getNumChildComponents();

    // No panel exists for these numbers, 42 being the last type, yet each call inserts one empty
    // entry at index 1 and pushes units 1 and 2 back. Empty entries have no component, so the
    // child count holds.
    for (int fxId : { 43, 200, -1 })
        content().createFxUnitPanel (fxId, 1);
    EXPECT_EQ (entries(), (std::vector<int> { 0, -1, -1, -1, 1, 2 }));
    EXPECT_EQ (content().getNumChildComponents(), children);

    load ("FX:10 20 30");
    // An index that is negative or past the end appends. From 0 1 2, type 3 goes to the end, 4
    // lands at index 4, which is the end too, 5 is appended, and 6 at index 0 moves the rest back.
    content().createFxUnitPanel (3, -5);
    content().createFxUnitPanel (4, 4);
    content().createFxUnitPanel (5, 99);
    content().createFxUnitPanel (6, 0);
    EXPECT_EQ (entries(), (std::vector<int> { 6, 0, 1, 2, 3, 4, 5 }));
}

TEST_F (FxRackContent, AStoredMinimisedUnitComesOutOpenWithoutASave)
{
    // F_B0_ is the head of type 1. Its tree is in the rack before the panel is made, so the panel
    // adopts the stored z0 of 1 and has to clear it; a load sets the state from the token's digit
    // instead.
    juce::ValueTree unit ("F_B0_");
    unit.setProperty ("F_B0_z0", 1, nullptr);
    fxTree().appendChild (unit, nullptr);

    PropertyWrites writes (fxTree(), "F_Z0_b0");
    content().createFxUnitPanel (1, -1);
    EXPECT_FALSE (content().findPanel (1)->minimizeButton.getToggleState());
    EXPECT_EQ ((int) unit["F_B0_z0"], 0);
    EXPECT_EQ (writes.count, 0);
}

TEST_F (FxRackContent, EveryTypeGetsItsPanelPreparedAgainstTheRackTree)
{
    for (int fxId = 0; fxId < 43; ++fxId)
    {
        content().createFxUnitPanel (fxId, -1);
        auto* panel = content().unitPanels.getLast();
        ASSERT_NE (panel, nullptr) << fxId;
        EXPECT_EQ (panel->fxId, fxId);
        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (panel->getParentComponent(), &content());
        EXPECT_FALSE (panel->minimizeButton.getToggleState());
        EXPECT_EQ (panel->unitTree.getParent(), fxTree()) << fxId;
        EXPECT_EQ (panel->titleLabel.getText(), juce::String (FxUnitPanelFactory::rows()[(size_t) fxId].title)) << fxId;
    }
}

TEST_F (FxRackContent, EveryTypeResetsToOnOpenAndUntrackedAndKeepsThemThroughItsPreset)
{
    for (int fxId = 1; fxId < 43; ++fxId)
    {
        content().createFxUnitPanel (fxId, -1);
        auto& unit = *content().unitPanels.getLast();
        auto tree = unit.unitTree;
        const auto& head = unit.head;
        // The preset is taken while the unit still has its defaults. Power, minimised state and
        // the bare 0 key are changed next and must survive loading it, so a preset may not carry
        // them over; initialize, in contrast, resets all three.
        const auto preset = unit.getXmlStateForSaveingPreset ("p");

        tree.setProperty (head + "a0", 0.0, nullptr);
        tree.setProperty (head + "z0", 1.0, nullptr);
        tree.setProperty (head + "0", 5.0, nullptr);
        unit.loadUnitStateFromVt (juce::ValueTree::fromXml (*preset));
        EXPECT_EQ ((double) tree[head + "a0"], 0.0) << fxId;
        EXPECT_EQ ((double) tree[head + "z0"], 1.0) << fxId;
        EXPECT_EQ ((double) tree[head + "0"], 5.0) << fxId;

        unit.initialize();
        EXPECT_EQ ((double) tree[head + "a0"], 1.0) << fxId;
        EXPECT_EQ ((double) tree[head + "z0"], 0.0) << fxId;
        EXPECT_EQ ((double) tree[head + "0"], 0.0) << fxId;
    }
}

TEST (FxUnitPanelFactory, TheScopeNeedsAnEditorAndTypesOutsideTheTableNone)
{
    FxDataHandler fxData;
    QoEditorContext* noEditor = nullptr;
    EXPECT_EQ (FxUnitPanelFactory::create (37, fxData, noEditor), nullptr);
    EXPECT_EQ (FxUnitPanelFactory::create (43, fxData, noEditor), nullptr);
    EXPECT_EQ (FxUnitPanelFactory::create (-1, fxData, noEditor), nullptr);
    EXPECT_NE (FxUnitPanelFactory::create (36, fxData, noEditor), nullptr);
}

TEST_F (FxRackContent, MinimiseClicksWithinFiftyMillisecondsAreSavedOnce)
{
    load ("FX:10 20");
    PropertyWrites writes (fxTree(), "F_Z0_b0");
    auto& button = content().findPanel (1)->minimizeButton;

    // The clicks change the layout at once but put the save off, so no text is written until
    // timers run. The single write then holds the final state, 21 for type 1 minimised.
    button.setToggleState (true, juce::sendNotification);
    button.setToggleState (false, juce::sendNotification);
    button.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (writes.count, 0);
    EXPECT_EQ (content().findPanel (1)->getWidth(), (int) (0.132f * 285)) << "relayout at once";

    runTimersDueWithin (150);
    EXPECT_EQ (writes.count, 1);
    EXPECT_EQ (rackText(), "FX:10 21");
}

TEST_F (FxRackContent, DeleteAllLeavesTheMainFilterAloneOnAndOpen)
{
    load ("FX:10 20 330 161 420");
    const auto trees = fxTree().getNumChildren();
    auto* filter = content().findPanel (0);
    filter->minimizeButton.setToggleState (true, juce::dontSendNotification);
    content().findPanel (32)->powerButton.setToggleState (false, juce::dontSendNotification);

    content().deleteAll();
    EXPECT_EQ (rackText(), "FX:10");
    EXPECT_EQ (entries(), (std::vector<int> { 0 }));
    EXPECT_EQ (fxTree().getNumChildren(), trees - 4);
    EXPECT_FALSE (content().findPanel (0)->minimizeButton.getToggleState());
    EXPECT_EQ ((int) fxTree().getChildWithName ("M_A0_")["M_A0_z0"], 0);
}

TEST_F (FxRackContent, ADropMovesTheDroppedUnitToTheTargetsPlace)
{
    load ("FX:10 20 30 40 50");
    auto drop = [this] (int from, int onto)
    {
        auto* source = content().unitPanels[from];
        auto* target = content().unitPanels[onto];
        target->itemDropped (dragFrom (*source, juce::String (source->fxId) + "_panel"));
    };

    // The unit takes the index its target had. Moving towards the front it lands before the
    // target; moving towards the end, as in the second drop from index 1 to 4, it lands behind it,
    // because the units between close up.
    drop (4, 1);
    EXPECT_EQ (entries(), (std::vector<int> { 0, 4, 1, 2, 3 }));
    EXPECT_EQ (rackText(), "FX:10 50 20 30 40");

    drop (1, 4);
    EXPECT_EQ (entries(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (rackText(), "FX:10 20 30 40 50");
}

TEST_F (FxRackContent, ADropNamingNoUnitOfThisRackMovesAndSavesNothing)
{
    load ("FX:10 20 30");
    PropertyWrites writes (fxTree(), "F_Z0_b0");
    auto& target = *content().unitPanels[2];

    juce::Component stranger;
    FxDataHandler otherData;
    TestFxPanel otherUnit (9, otherData);
    // The first source sits in this rack but is described as type 9. The second really is type 9,
    // so its description fits, and it can be refused only because this rack does not hold it.
    for (const auto& details : { dragFrom (*content().unitPanels[1], "9_panel"), dragFrom (otherUnit, "9_panel") })
    {
        target.itemDropped (details);
        EXPECT_EQ (entries(), (std::vector<int> { 0, 1, 2 }));
    }
    EXPECT_EQ (writes.count, 0);

    EXPECT_FALSE (target.isInterestedInDragSource (dragFrom (stranger, "1_panel"))) << "not an FX unit";
    EXPECT_FALSE (target.isInterestedInDragSource (dragFrom (*content().unitPanels[1], "0_panel"))) << "not the unit named";
    EXPECT_TRUE (target.isInterestedInDragSource (dragFrom (*content().unitPanels[1], "1_panel")));
}

TEST (FxUnitPanelBase, DragDescriptionsNameAnotherUnitByNumber)
{
    FxDataHandler fxData;
    std::vector<std::unique_ptr<TestFxPanel>> units;
    for (int fxId = 0; fxId < 43; ++fxId)
        units.push_back (std::make_unique<TestFxPanel> (fxId, fxData));

    auto takers = [&units] (const juce::String& text)
    {
        std::vector<int> ids;
        for (auto& unit : units)
            if (unit->acceptsDragDescription (text))
                ids.push_back (unit->fxId);
        return ids;
    };

    auto allBut = [] (int excluded)
    {
        std::vector<int> ids;
        for (int fxId = 0; fxId < 43; ++fxId)
            if (fxId != excluded)
                ids.push_back (fxId);
        return ids;
    };

    EXPECT_EQ (takers ("12_panel"), allBut (12));
    // A missing number reads as 0 and a leading space is skipped, so these two texts name types 0
    // and 42. The unit named is the one that refuses, since it cannot be dropped on itself.
    EXPECT_EQ (takers ("_panel"), allBut (0));
    EXPECT_EQ (takers (" 42_panel"), allBut (42));
    // The suffix must match exactly, in case and length, and the number must lie between 0 and 42.
    for (auto refused : { "12_Panel", "12_panels", "12", "43_panel", "-1_panel", "" })
        EXPECT_TRUE (takers (refused).empty()) << refused;
}

TEST_F (FxRackContent, DeleteThisModuleFinishesAfterTheMenuCallReturns)
{
    load ("FX:10 20 30");
    auto* unit = content().findPanel (1);
    unit->powerButton.setToggleState (false, juce::dontSendNotification);
    unit->minimizeButton.setToggleState (true, juce::dontSendNotification);
    auto tree = unit->unitTree;

    juce::Component::SafePointer<FX_UnitPanelBase> watch (unit);
    // Deleting at once would destroy the panel while its own method is still running, so the
    // removal waits for a timer. The SafePointer turns null when the panel goes, and the tree
    // handle keeps the unit's data readable after that.
    unit->panelMenuResult (QoRackUnitPanelBase::deleteId);
    ASSERT_NE (watch, nullptr) << "the panel outlives the menu callback";

    runTimersDueWithin (30);
    EXPECT_EQ (watch, nullptr);
    EXPECT_EQ (entries(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ (rackText(), "FX:10 30");
    EXPECT_FALSE (tree.getParent().isValid());
    EXPECT_EQ ((double) tree["F_B0_a0"], 1.0);
    EXPECT_EQ ((double) tree["F_B0_z0"], 0.0);
    EXPECT_EQ (content().addComps.size(), 3u);
}

TEST_F (FxRackContent, RackPowerSwitchesPanelsAndSlots)
{
    load ("FX:10 20");
    rack.getSidePanel().powerButton.setToggleState (false, juce::sendNotification);
    rack.rackPwrStateChanged();
    for (auto* panel : content().unitPanels)
        EXPECT_FALSE (panel->isEnabled());
    for (auto& slot : content().addComps)
        EXPECT_FALSE (slot->isVisible());
    EXPECT_EQ ((int) fxTree()["F_Z0_a0"], 0);

    // After a rebuild the slots are visible even though the rack is still off; rackPwrStateChanged
    // has to run again to bring them in line.
    content().recallModuleState();
    EXPECT_TRUE (content().addComps.front()->isVisible()) << "slots show again until the next power check";

    rack.getSidePanel().powerButton.setToggleState (true, juce::sendNotification);
    rack.rackPwrStateChanged();
    for (auto* panel : content().unitPanels)
        EXPECT_TRUE (panel->isEnabled());
}
} // namespace
