/*
 * Exercises one math panel through drops on its source slots, clicks on its operator buttons,
 * initialize and very small layouts. Slots and operators store plain numbers in unitTree under the
 * head M_J0_, and their text, colour and lit button follow those numbers after the timers have
 * run. A listener on the tree lets the tests check how often and in what order properties are
 * written, not just their final values.
 */
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Mod_MathPanel.h"

#include <gtest/gtest.h>


namespace
{
struct MathRack : qoguitest::OneUnitRack<Mod_MathPanel>
{
    // Here 52 is a unit id. The 52 stored for GATESEQ4 further down is a source number from a
    // separate numbering.
    MathRack() : OneUnitRack (52) {}

    /** A drop of description dragged from source (by default, from inside this editor). */
    void drop (ModMathSourcePanel& slot, const juce::String& description, juce::Component* source = nullptr)
    {
        const juce::DragAndDropTarget::SourceDetails details (description, source != nullptr ? source : &panel->ddItem, {});
        // JUCE delivers a drop only to a target that declared interest, so a refused description
        // must not reach itemDropped here either. The timers run in both cases, which gives a
        // late, unwanted write the chance to show.
        if (slot.isInterestedInDragSource (details))
            slot.itemDropped (details);
        qoguitest::runTimersDueWithin (20);
    }
};

/** Records the names of a tree's property writes in order. */
struct WriteLog : juce::ValueTree::Listener
{
    // JUCE registers listeners on the ValueTree handle, not on the shared data behind it, so the
    // log keeps a handle of its own for as long as it listens.
    explicit WriteLog (juce::ValueTree t) : tree (std::move (t)) { tree.addListener (this); }
    ~WriteLog() override { tree.removeListener (this); }
    // setProperty sends no notification when the value is unchanged, so the log holds real changes
    // and not repeated writes.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { names.add (id.toString()); }

    juce::ValueTree tree;
    juce::StringArray names;
};
} // namespace

TEST (MathPanel, DroppedModulatorsBecomeSourcesExceptMathUnitsAndForeignDrags)
{
    MathRack rack;
    ASSERT_NE (rack.panel, nullptr);
    auto& tree = rack.panel->unitTree;
    auto& slot2 = rack.panel->sourcePanels[1];

    EXPECT_EQ (slot2.getShownText(), "--");
    EXPECT_EQ (slot2.getTextColour(), juce::Colour (0xff6e6e6e));

    rack.drop (slot2, "LFO3");
    EXPECT_EQ ((int) tree["M_J0_d0"], 3);
    EXPECT_EQ (slot2.getShownText(), "3");
    EXPECT_EQ (slot2.getTextColour(), juce::Colour (0xff17b06e));

    struct Case { const char* description; int expected; const char* text; juce::uint32 colour; };
    const Case cases[] {
        { "MATH2", 3, "3", 0xff17b06e },      // a math unit never feeds another
        { "nothing", 3, "3", 0xff17b06e },    // no modulator's name
        { "XY2", 18, "Y1", 0xffe39d98 },      // pad 1's Y output, darkened pad colour
        { "MACRO1", 41, "1", 0xfffa8c3b },
        { "GATESEQ4", 52, "4", 0xff3fbab4 },
    };
    // The cases share one slot and depend on their order: the two refused drops expect the 3 left
    // by LFO3 above, and the last case leaves 52 for the check after the foreign drag.
    for (const auto& c : cases)
    {
        rack.drop (slot2, c.description);
        EXPECT_EQ ((int) tree["M_J0_d0"], c.expected) << c.description;
        EXPECT_EQ (slot2.getShownText(), c.text) << c.description;
        EXPECT_EQ (slot2.getTextColour(), juce::Colour (c.colour)) << c.description;
    }

    // A drag from another editor in the same process names this editor's sources by text alone.
    qoguitest::FakeEditor otherEditor;
    juce::Component foreignHandle;
    otherEditor.addAndMakeVisible (foreignHandle);
    rack.drop (slot2, "LFO1", &foreignHandle);
    EXPECT_EQ ((int) tree["M_J0_d0"], 52);

    slot2.clearButton.triggerClick();
    qoguitest::runTimersDueWithin (20);
    EXPECT_EQ ((int) tree["M_J0_d0"], 0);
    EXPECT_EQ (slot2.getShownText(), "--");
    EXPECT_EQ (slot2.getTextColour(), juce::Colour (0xff6e6e6e));

    // A math unit's number stored by an edited state is kept and shown grey.
    tree.setProperty ("M_J0_d0", 54, nullptr);
    qoguitest::runTimersDueWithin (20);
    EXPECT_EQ (slot2.getTextColour(), juce::Colour (0xff6e6e6e));

    // Switched off, the slots take no drop.
    rack.panel->powerButton.setToggleState (false, juce::sendNotificationSync);
    // The slots learn of the power change with a delay; dropping too early could still find them
    // accepting. The stored 54 must survive both the switch and the refused drop.
    qoguitest::runTimersDueWithin (150);
    rack.drop (slot2, "LFO1");
    EXPECT_EQ ((int) tree["M_J0_d0"], 54);
    EXPECT_FALSE (slot2.sourceText.isVisible());
}

TEST (MathPanel, OperatorClickWritesOnceAndFollowsUndoWithin100ms)
{
    MathRack rack;
    auto& tree = rack.panel->unitTree;
    auto& op = rack.panel->opButtons[0];
    WriteLog log (tree);

    rack.undo.beginNewTransaction();
    op.getButton (2).triggerClick();
    qoguitest::runTimersDueWithin (20);
    EXPECT_EQ ((int) tree["M_J0_f0"], 2);
    // Clicking the operator that is already lit must write nothing, so the log still holds a
    // single name after two clicks.
    op.getButton (2).triggerClick();
    qoguitest::runTimersDueWithin (20);
    EXPECT_EQ (log.names.joinIntoString (" "), "M_J0_f0");

    rack.undo.beginNewTransaction();
    rack.undo.undo();
    EXPECT_EQ ((int) tree["M_J0_f0"], 0);
    qoguitest::runTimersDueWithin (130);
    EXPECT_EQ (op.getLitButton(), 0);
}

TEST (MathPanel, InitializeWritesItsThirteenDefaultsInOrderAndTheKnobsReadThem)
{
    MathRack rack;
    auto& p = *rack.panel;
    EXPECT_EQ (p.titleLabel.getText(), "MATH1");
    EXPECT_EQ (p.ddItem.identifier, "MATH1");
    EXPECT_EQ (p.sideWidgetBgColor, juce::Colour (0xff65615a));
    EXPECT_EQ (p.smoothKnob.getTextFromValue (p.smoothKnob.getValue()), "0%");
    EXPECT_EQ (p.levelKnob.getTextFromValue (p.levelKnob.getValue()), "100");
    // The text cuts off instead of rounding: 99.9 reads 99%, and 100% is kept for the full value.
    EXPECT_EQ (p.smoothKnob.getTextFromValue (0.999), "99%");

    // Every property away from its default first, so that each write of initialize is heard.
    const juce::StringArray order { "a0", "z0", "0", "c0", "d0", "e0", "f0", "g0", "h0", "i0", "j0", "k0", "l0" };
    for (const auto& suffix : order)
        p.unitTree.setProperty ("M_J0_" + suffix, 0.5, nullptr);
    // Created after the loop above, so the log holds the writes of initialize alone. Comparing
    // whole lists catches a missing, doubled or misplaced write.
    WriteLog log (p.unitTree);
    p.initialize();
    juce::StringArray expected;
    for (const auto& suffix : order)
        expected.add ("M_J0_" + suffix);
    EXPECT_EQ (log.names, expected);
    for (const auto* suffix : { "a0", "i0", "j0", "k0", "l0" })
        EXPECT_EQ ((double) p.unitTree[juce::Identifier (juce::String ("M_J0_") + suffix)], 1.0) << suffix;
}

TEST (MathPanel, AContentAreaOfHeightZeroGivesEmptyRows)
{
    MathRack rack;
    rack.panel->layOutContent ({ 0, 0, 120, 0 });
    for (auto& slot : rack.panel->sourcePanels)
        EXPECT_EQ (slot.getHeight(), 0);
    EXPECT_EQ (rack.panel->smoothKnob.getHeight(), 0);

    // At 3 px there is no room for the clear button, and the subtraction of margins must not leave
    // it with a negative width.
    ModMathSourcePanel narrow;
    narrow.setSize (3, 20);
    EXPECT_GE (narrow.clearButton.getWidth(), 0);
}
