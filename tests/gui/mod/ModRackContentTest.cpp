/*
 * Exercises the rack's content as units are added, deleted, moved, recalled and undone, comparing
 * the saved order text with the ids of the panels shown. In that text a token is the unit's id
 * plus one, followed by its minimised flag, so unit 17 minimised reads 181. Tests that run timers
 * start from a rack past its first recall, since that recall rebuilds the units; the others call
 * the save, recall and follow-up methods directly. An undo made straight on the undo manager
 * changes the trees alone, so those tests call undoRedoTriggered to bring the panels in line.
 */
#include "gui/mod/ModAssignMenu.h"
#include "gui/mod/ModRackTestSupport.h"

#include <gtest/gtest.h>

using qoguitest::ModRack;
using qoguitest::RecalledModRack;

namespace
{
using Items = std::vector<ModAssignMenu::Item>;

Items menuItems (const juce::PopupMenu& menu)
{
    Items items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back ({ it.getItem().text, it.getItem().itemID });
    return items;
}

/** Counts the writes of one property of a tree. */
struct WriteCounter : juce::ValueTree::Listener
{
    // Listeners belong to a ValueTree object and not to the data it shares, so the counter
    // registers on its own member, which lives as long as the counter does.
    WriteCounter (juce::ValueTree t, juce::Identifier p) : tree (std::move (t)), property (std::move (p)) { tree.addListener (this); }
    ~WriteCounter() override { tree.removeListener (this); }
    // Setting an equal value sends no callback, and a child tree's property of the same name would
    // be counted too.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { writes += id == property ? 1 : 0; }

    juce::ValueTree tree;
    juce::Identifier property;
    int writes = 0;
};
} // namespace

TEST (ModRackContent, SavesOneTokenPerUnitWithItsMinimisedFlag)
{
    ModRack rack;
    rack.add ({ 0, 17, 55 });
    // Without a notification no click handler runs, so the new flag reaches the text through the
    // explicit save that follows.
    rack.content.findUnit (17)->minimizeButton.setToggleState (true, juce::dontSendNotification);
    rack.content.saveRackState();
    EXPECT_EQ (rack.text(), "MOD:10 181 560");

    rack.content.deleteAll();
    EXPECT_EQ (rack.text(), "");
    EXPECT_TRUE (rack.ids().empty());
    EXPECT_EQ (rack.content.getAddComps().size(), 1u);
}

TEST (ModRackContent, RecallBuildsTheNamedUnitsAndRewritesTheTextNormalised)
{
    struct Case { const char* stored; const char* saved; std::vector<int> ids; };
    // A repeated id is kept once, and the prefix XYZ is not checked but comes back as MOD. Token
    // 210 would be unit 20, which does not exist, so it is dropped; a rack left without units
    // saves empty text, not a bare prefix.
    const Case cases[] {
        { "MOD:10 10 20", "MOD:10 20", { 0, 1 } },
        { "XYZ:10", "MOD:10", { 0 } },
        { "MOD:210", "", {} },
        { "MOD:10 210 181", "MOD:10 181", { 0, 17 } },
        { "MOD:10  20", "MOD:10 20", { 0, 1 } },
        { "MOD:420 410", "MOD:420 410", { 41, 40 } },
    };

    ModRack rack;
    for (const auto& c : cases)
    {
        rack.setText (c.stored);
        rack.content.recallModuleState();
        EXPECT_EQ (rack.text(), c.saved) << c.stored;
        EXPECT_EQ (rack.ids(), c.ids) << c.stored;
        EXPECT_EQ (rack.content.getAddComps().size(), c.ids.size() + 1) << c.stored;
    }
    rack.setText ("MOD:181");
    rack.content.recallModuleState();
    EXPECT_TRUE (rack.content.findUnit (17)->minimizeButton.getToggleState());
    EXPECT_EQ (rack.text(), "MOD:181");
}

TEST (ModRackContent, RecallKeepsTheValuesOfShownUnitsAndRemovesTreesNoUnitShows)
{
    ModRack rack;
    juce::ValueTree macro2 ("M_H4_"), stale ("M_B0_"), other ("M_Z0_");
    macro2.setProperty ("M_H4_y0", 2.0, nullptr);
    // Copies of a ValueTree share their data, so macro2 still names the tree inside modmain after
    // the append.
    for (auto* t : { &macro2, &stale, &other })
        rack.modTree.appendChild (*t, nullptr);

    rack.setText ("MOD:420");
    rack.content.recallModuleState();

    // ValueTrees compare equal when they share the same data, so this shows that the panel adopted
    // the stored tree and did not copy it.
    EXPECT_EQ (rack.content.findUnit (41)->unitTree, macro2) << "the second macro unit's tree is typed by ModId 44's head";
    EXPECT_EQ ((double) macro2["M_H4_y0"], 2.0);
    EXPECT_FALSE (rack.modTree.getChildWithName ("M_B0_").isValid());
    EXPECT_TRUE (rack.modTree.getChildWithName ("M_Z0_").isValid()) << "not a unit tree";
}

TEST (ModRackContent, ABurstOfChangesSavesOnceAndTheAssignMenuFollows)
{
    RecalledModRack rack;
    WriteCounter counter (rack.modTree, Mod_CenterContent::rackOrderId);

    rack.content.addModule (0, 0);
    rack.content.addModule (17, 1);
    // Neither addition writes at once. Two separate saves would store two different texts, so a
    // count of one below shows that they were merged.
    EXPECT_EQ (counter.writes, 0);
    qoguitest::runTimersDueWithin (60);
    EXPECT_EQ (counter.writes, 1);
    EXPECT_EQ (rack.text(), "MOD:10 180");

    qoguitest::runTimersDueWithin (120);
    // Unit 17 drives channels 18 and 19, so its X and Y items are 20 and 21.
    EXPECT_EQ (menuItems (rack.content.getAssignMenu()),
               (Items { { "Clear", 1 }, { "LFO1", 2 }, { "XY PAD X2", 20 }, { "XY PAD Y2", 21 } }));
    EXPECT_EQ (menuItems (rack.open.editor->getMainPanel()->getAssignMenu()), menuItems (rack.content.getAssignMenu()))
        << "the knobs read the rack's menu through the main panel";
}

TEST (ModRackContent, AssignMenuItemsAreChannelPlusTwo)
{
    using ModAssignMenu::itemsFor;
    EXPECT_TRUE (itemsFor ("").empty()) << "an empty rack offers not even Clear";
    // Items follow the channel order and not the rack, so LFO1 comes first although unit 32 stands
    // ahead of it. Channels 32 and 33 plus two give 34 and 35.
    EXPECT_EQ (itemsFor ("MOD:330 10"), (Items { { "Clear", 1 }, { "LFO1", 2 }, { "2DLFO X1", 34 }, { "2DLFO Y1", 35 } }));
    // A macro unit spans four channels: unit 40 has 40 to 43, hence items 42 to 45, and unit 41
    // has 44 to 47, hence items 46 to 49.
    EXPECT_EQ (itemsFor ("MOD:420 410"),
               (Items { { "Clear", 1 }, { "MACRO1", 42 }, { "MACRO2", 43 }, { "MACRO3", 44 }, { "MACRO4", 45 },
                        { "MACRO5", 46 }, { "MACRO6", 47 }, { "MACRO7", 48 }, { "MACRO8", 49 } }));
    // Token 560 is unit 55, so item 57; token 210 names no unit and adds nothing.
    EXPECT_EQ (itemsFor ("MOD:90 130 250 290 490 560 210"),
               (Items { { "Clear", 1 }, { "RND1", 10 }, { "ENVF1", 14 }, { "STEP SEQ1", 26 }, { "SHAPER1", 30 },
                        { "GATE SEQ1", 50 }, { "MATH4", 57 } }));
}

TEST (ModRackContent, DeleteRoundTripsThroughUndoAndRedo)
{
    ModRack rack;
    rack.add ({ 0, 1 });
    auto lfo2 = rack.content.findUnit (1)->unitTree;
    // Splits these edits from the additions. The single undo below must bring the tree back with
    // 0.7 still in it, so the deletion has to form a step of its own.
    rack.undo.beginNewTransaction();
    lfo2.setProperty ("M_A1_a0", 0, &rack.undo);
    lfo2.setProperty ("M_A1_c0", 0.7, &rack.undo);

    rack.content.deleteModule (1, true);
    rack.content.saveRackState();
    EXPECT_EQ (rack.text(), "MOD:10");
    EXPECT_FALSE (rack.modTree.getChildWithName ("M_A1_").isValid());

    ASSERT_TRUE (rack.undo.undo());
    rack.content.undoRedoTriggered();
    EXPECT_EQ (rack.text(), "MOD:10 20");
    EXPECT_EQ (rack.ids(), (std::vector<int> { 0, 1 }));
    auto* restored = rack.content.findUnit (1);
    EXPECT_EQ ((double) restored->unitTree["M_A1_c0"], 0.7);
    EXPECT_FALSE (restored->powerButton.getToggleState()) << "the restored unit shows its restored power";
    // The undo manager drops its redo steps when a new action is performed, which makes canRedo a
    // test for stray writes.
    EXPECT_TRUE (rack.undo.canRedo()) << "following the undo wrote nothing undoable";

    ASSERT_TRUE (rack.undo.redo());
    rack.content.undoRedoTriggered();
    EXPECT_EQ (rack.text(), "MOD:10");
    EXPECT_EQ (rack.ids(), (std::vector<int> { 0 }));
}

TEST (ModRackContent, ReorderRoundTripsThroughUndoAndRedo)
{
    ModRack rack;
    rack.add ({ 0, 1, 2, 3, 4 });

    // The moved unit takes the index of its target: 2 goes to index 0 and the units it passes
    // shift right.
    rack.content.moveUnitOnto (2, 0);
    EXPECT_EQ (rack.ids(), (std::vector<int> { 2, 0, 1, 3, 4 }));
    EXPECT_EQ (rack.text(), "MOD:30 10 20 40 50");

    ASSERT_TRUE (rack.undo.undo());
    rack.content.undoRedoTriggered();
    EXPECT_EQ (rack.ids(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (rack.text(), "MOD:10 20 30 40 50");

    ASSERT_TRUE (rack.undo.redo());
    rack.content.undoRedoTriggered();
    EXPECT_EQ (rack.ids(), (std::vector<int> { 2, 0, 1, 3, 4 }));

    ASSERT_TRUE (rack.undo.undo());
    rack.content.undoRedoTriggered();
    // Moving right follows the same rule: 0 takes index 2, so it lands behind its target and not
    // ahead of it.
    rack.content.moveUnitOnto (0, 2);
    EXPECT_EQ (rack.ids(), (std::vector<int> { 1, 2, 0, 3, 4 }));
}

TEST (ModRackContent, RackPowerEnablesUnitsAndShowsInsertSlots)
{
    ModRack rack;
    rack.add ({ 0, 8 });
    auto& power = rack.frame.getSidePanel().powerButton;

    power.setToggleState (false, juce::dontSendNotification);
    rack.content.checkRackPwrState();
    for (auto* unit : rack.content.getUnits())
        EXPECT_FALSE (unit->isEnabled());
    for (const auto& slot : rack.content.getAddComps())
        EXPECT_FALSE (slot->isVisible());
    // Compared as text, because a missing property would convert to the number 0 as well.
    EXPECT_EQ (rack.modTree["M_Z0_a0"].toString(), "0");

    power.setToggleState (true, juce::dontSendNotification);
    rack.content.checkRackPwrState();
    for (auto* unit : rack.content.getUnits())
        EXPECT_TRUE (unit->isEnabled());
    for (const auto& slot : rack.content.getAddComps())
        EXPECT_TRUE (slot->isVisible());
}

TEST (ModRackContent, TheTopBarUndoButtonUndoesAndTheRackFollows)
{
    RecalledModRack rack;
    auto& bar = rack.open.editor->getMainPanel()->getMenuPanel();
    EXPECT_FALSE (bar.getUndoButton().isEnabled());

    rack.add ({ 5 });
    rack.open.processor.updateUndoRedoValues();
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    EXPECT_FALSE (bar.getUndoButton().getBounds().isEmpty()) << "the buttons have a place";

    // The handler is called directly and no timer runs before the next line, so the panels there
    // are still the old ones.
    bar.getUndoButton().onClick();
    EXPECT_EQ (rack.ids(), (std::vector<int> { 5 })) << "the rack follows 20 ms later";
    qoguitest::runTimersDueWithin (QOVorbel4AudioProcessorEditor::undoRedoFollowUpMs);
    EXPECT_EQ (rack.text(), "");
    EXPECT_TRUE (rack.ids().empty());
    EXPECT_TRUE (bar.getRedoButton().isEnabled());

    bar.getRedoButton().onClick();
    qoguitest::runTimersDueWithin (QOVorbel4AudioProcessorEditor::undoRedoFollowUpMs);
    EXPECT_EQ (rack.ids(), (std::vector<int> { 5 }));
}

TEST (ModRackContent, AnUndoBeforeTheRackOrderIsSavedUndoesTheWholeGesture)
{
    // Adding or deleting a unit saves the rack order a few ms later; the top bar's Undo may come
    // first. Each row: the rack, the gesture, then the rack after Undo and after Redo.
    using Ids = std::vector<int>;
    struct Case
    {
        const char* gesture;
        Ids start;
        std::function<void (Mod_CenterContent&)> act;
        const char* undone;
        Ids undoneIds;
        const char* redone;
        Ids redoneIds;
    };
    const Case cases[] {
        { "add", { 0 }, [] (Mod_CenterContent& c) { c.addModule (5, 0); }, "MOD:10", { 0 }, "MOD:60 10", { 5, 0 } },
        { "delete", { 0, 5 }, [] (Mod_CenterContent& c) { c.deleteModule (5, true); }, "MOD:10 60", { 0, 5 }, "MOD:10", { 0 } },
    };
    // Long enough for both a save still pending from the gesture and the follow-up to the undo or
    // redo to have fired.
    const auto afterTheSaveAndTheFollowUp = Mod_CenterContent::saveDelayMs + QOVorbel4AudioProcessorEditor::undoRedoFollowUpMs;

    for (const auto& c : cases)
    {
        RecalledModRack rack;
        auto& bar = rack.open.editor->getMainPanel()->getMenuPanel();
        for (int id : c.start)
            rack.add ({ id });
        // Lets the saves of the setup run out, so that the gesture's own is the one pending when
        // Undo comes.
        qoguitest::runTimersDueWithin (Mod_CenterContent::saveDelayMs);

        c.act (rack.content);
        bar.getUndoButton().onClick();
        qoguitest::runTimersDueWithin (afterTheSaveAndTheFollowUp);
        EXPECT_EQ (rack.text(), c.undone) << c.gesture;
        EXPECT_EQ (rack.ids(), c.undoneIds) << c.gesture;
        ASSERT_TRUE (rack.undo.canRedo()) << c.gesture << ": nothing was written after the undo";

        bar.getRedoButton().onClick();
        qoguitest::runTimersDueWithin (afterTheSaveAndTheFollowUp);
        EXPECT_EQ (rack.text(), c.redone) << c.gesture;
        EXPECT_EQ (rack.ids(), c.redoneIds) << c.gesture;
    }
}

TEST (ModRackContent, InitializeAllEmptiesTheRackAsOneUndoStep)
{
    ModRack rack;
    rack.add ({ 0, 28 });
    rack.open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    EXPECT_TRUE (rack.ids().empty());
    EXPECT_EQ (rack.text(), "");

    // A single undo must bring back both units, so the clearing may not split into one step per
    // unit.
    ASSERT_TRUE (rack.undo.undo());
    rack.content.undoRedoTriggered();
    EXPECT_EQ (rack.ids(), (std::vector<int> { 0, 28 }));
}

TEST (ModRackContent, APresetLoadRebuildsTheRack)
{
    ModRack rack;
    rack.add ({ 0 });
    rack.setText ("MOD:181 10");
    rack.open.editor->getMainPanel()->presetChanged();
    EXPECT_EQ (rack.ids(), (std::vector<int> { 17, 0 }));
}
