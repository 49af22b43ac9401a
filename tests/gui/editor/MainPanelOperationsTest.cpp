/*
 * Checks operations that reach across the whole main panel: the refresh after a preset change, the
 * "Initialize All" menu command, and undo and redo. The tests write to the processor's parameters
 * and value trees, trigger the operation through the panel, the editor or a button, and then
 * compare processor state with what the panel shows. Part of the work is deferred, so timers or
 * pending messages have to be run before the delayed results are checked. Some checks sit before
 * that step on purpose, to show what happens at once.
 */
#include "gui/editor/EditorTestSupport.h"
#include "gui/GuiFakes.h"

#include "gui/ctrlseq/TrigSeqTexts.h"
#include "gui/filter/Filter_ResonatorPanel.h"

#include <gtest/gtest.h>

using qoguitest::OpenEditor;

namespace
{
// Gives the value in the parameter's own units, not 0 to 1. JUCE returns a null pointer for an
// unknown ID, so the ID must exist in apvts.
float parameter (QOVorbel4AudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}

// The reference cast throws std::bad_cast if page 5 is another type, so a changed page order ends
// the test instead of reading a wrong object.
Filter_ResonatorPanel& resonatorPage (Plugin_MainPanel& panel)
{
    return dynamic_cast<Filter_ResonatorPanel&> (panel.getFilterPanel().getPage (5));
}

/** Moves a host parameter as the host would, by its plain value. */
void setParameter (QOVorbel4AudioProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    // The host call takes a value from 0 to 1, so the plain value is converted first; a plain 10.0
    // for A6_b0 would otherwise lie far outside that range.
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

/** A control-sequencer tree with user names, probabilities, blocks and a probability copy. */
void editSequencer (juce::ValueTree trigseq)
{
    // A ValueTree is a handle to shared data, so writing through the by-value argument changes the
    // processor's tree. The null undo manager keeps these edits out of the undo history.
    for (int t = 0; t < 16; ++t)
    {
        trigseq.setProperty (TrigSeqTexts::trackNameId (t), "Mine" + juce::String (t), nullptr);
        trigseq.setProperty (TrigSeqTexts::probabilityId (t), 0.25, nullptr);
    }
    // The nodes may not exist yet, hence getOrCreate. This leaves one property on a grid node and
    // one node in the probability container, which Initialize has to clear.
    trigseq.getOrCreateChildWithName (TrigSeqTexts::gridNodeName (0), nullptr).setProperty ("b0", "0 0 4 1", nullptr);
    trigseq.getOrCreateChildWithName (TrigSeqTexts::probContainerName, nullptr)
        .getOrCreateChildWithName (TrigSeqTexts::probNodeName (0), nullptr)
        .setProperty ("x", 0.5, nullptr);
}

/** A host parameter moved away before "Initialize All Param Values", and what it holds after. */
struct ParameterCase
{
    const char* id;
    // Plain values, not normalised ones. Equal values mean Initialize must leave the parameter
    // alone.
    float before, after;
};

// In the rows to be reset, before differs from after, so a parameter that Initialize skips is
// noticed: A6_b0 goes in as 10 and must come out as 36.
const ParameterCase parameterCases[] {
    // Master knobs, in their own units.
    { "A0_h0", 0.9f, 0.5f }, { "A0_i0", 0.1f, 0.5f }, { "A0_j0", 0.3f, 1.0f },
    // Filter section: type, SVF, 3BP, dual, crossover, formant, resonator units and sequencer.
    { "A0_e0", 4.0f, 0.0f }, { "A0_c0", 0.1f, 0.5f }, { "A1_a0", 0.2f, 1.0f }, { "A1_f0", 0.9f, 0.3f },
    { "A2_b0", 0.8f, 0.33f }, { "A3_a0", 0.0f, 1.0f }, { "A3_h0", 1.0f, 0.0f }, { "A3_r0", 0.1f, 0.5f },
    { "A4_a0", 0.7f, 0.0f }, { "A4_b0", 0.1f, 0.5f }, { "A4_e0", 0.2f, 1.0f }, { "A5_i0", 0.9f, 0.5f },
    { "A6_b0", 10.0f, 36.0f }, { "A6_f0", 40.0f, 24.0f }, { "A6_j0", 60.0f, 24.0f },
    { "A7_a0", 1.0f, 0.0f }, { "A7_b0", 3.0f, 15.0f }, { "A7_c0", 2.0f, 11.0f }, { "A7_f0", 5.0f, 0.0f },
    // The control sequencer is switched off.
    { "S_g0", 1.0f, 0.0f },
    // Left as they are: the filter's mix and the dual filter's poles.
    { "A0_f0", 0.4f, 0.4f }, { "A3_s0", 1.0f, 1.0f }, { "A3_t0", 0.0f, 0.0f },
};

// Used twice, after Initialize and after undoing; the text in when tells the two runs apart in a
// failure message.
void expectSequencerAsInitialized (juce::ValueTree trigseq, const char* when)
{
    for (int t = 0; t < 16; ++t)
    {
        // Names count from 1 while tracks count from 0, so track 0 must be back from "Mine0" to
        // "Track1".
        EXPECT_EQ (trigseq[TrigSeqTexts::trackNameId (t)].toString(), "Track" + juce::String (t + 1)) << when;
        EXPECT_EQ ((double) trigseq[TrigSeqTexts::probabilityId (t)], 1.0) << when;
    }
    for (int p = 0; p < 12; ++p)
    {
        const auto grid = trigseq.getChildWithName ("gridptrn" + juce::String (p + 1));
        // An invalid tree also reports zero properties, so without this check a missing grid would
        // pass as an emptied one. The assertion leaves only this helper, not the calling test.
        ASSERT_TRUE (grid.isValid()) << when;
        EXPECT_EQ (grid.getNumProperties(), 0) << when;
    }
    // Passes whether the whole container is gone or just its first pattern, because looking up a
    // child of an invalid tree gives another invalid tree.
    EXPECT_FALSE (trigseq.getChildWithName ("probptrn").getChildWithName ("ptrn1").isValid()) << when;
}
} // namespace

TEST (MainPanelOperations, PresetChangedClosesTheUnitWindowsKeepsAnOpenGridAndFollowsTheFxRackPower)
{
    OpenEditor open;
    auto& panel = *open.editor->getMainPanel();
    auto& trigseq = open.processor.trigseq;

    // A loaded state with the grid editor open keeps its window; the unit windows close.
    trigseq.setProperty ("A6_a0", 1, nullptr);
    auto grid = std::make_unique<juce::Component>();
    // The panel takes ownership of the component below. The SafePointer turns null when the
    // component is deleted, so it can show later whether the window still exists.
    juce::Component::SafePointer<juce::Component> gridWindow (grid.get());
    panel.openEditorWindow (Plugin_MainPanel::trigSeqWindow, std::move (grid));
    panel.openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::make_unique<juce::Component>());
    open.processor.fxmain.setProperty ("F_Z0_a0", 0, nullptr);
    panel.presetChanged();
    // Closing or keeping the windows is decided in a delayed refresh; the extra 50 ms makes sure
    // its timer counts as due.
    qoguitest::runTimersDueWithin (Plugin_MainPanel::ctrlSeqRefreshDelayMs + 50);
    EXPECT_EQ (panel.getEditorWindow (Plugin_MainPanel::stepSeqWindow), nullptr);
    EXPECT_EQ (panel.getEditorWindow (Plugin_MainPanel::trigSeqWindow), gridWindow.getComponent());
    EXPECT_FALSE (panel.getFilterPanel().isVisible()) << "the grid window still covers the filter section";
    EXPECT_FALSE (panel.getFilterPanel().isEnabled()) << "the FX rack is off";

    // One with the grid editor closed closes it 100 ms later, not at once.
    trigseq.setProperty ("A6_a0", 0, nullptr);
    open.processor.fxmain.setProperty ("F_Z0_a0", 1, nullptr);
    panel.presetChanged();
    // Checked before the timers run: the rack's power has already reached the filter section while
    // the grid window is still waiting to be closed.
    EXPECT_NE (gridWindow, nullptr);
    EXPECT_TRUE (panel.getFilterPanel().isEnabled());
    qoguitest::runTimersDueWithin (Plugin_MainPanel::ctrlSeqRefreshDelayMs + 50);
    EXPECT_EQ (gridWindow, nullptr);
    EXPECT_TRUE (panel.getFilterPanel().isVisible());
}

// No timers are run after presetChanged, so its refresh is still pending when the editor goes.
TEST (MainPanelOperations, TheDeferredRefreshOfAPresetChangeIsDroppedWithTheEditor)
{
    OpenEditor open;
    open.editor->getMainPanel()->presetChanged();
    // The processor must be told first; JUCE's editor destructor asserts that it is no longer the
    // active editor.
    open.processor.editorBeingDeleted (open.editor.get());
    open.editor.reset();
    // This call is the real check: a callback that still used the destroyed panel would crash or
    // trip a sanitizer here rather than fail an expectation.
    qoguitest::runTimersDueWithin (Plugin_MainPanel::ctrlSeqRefreshDelayMs + 50);
    SUCCEED() << "nothing ran on the destroyed panel";
}

TEST (MainPanelOperations, InitializeAllResetsEverySectionAndLeavesTheLockedAndKeptValues)
{
    OpenEditor open;
    auto& p = open.processor;
    auto& panel = *open.editor->getMainPanel();
    // Lets the resonator page's start-up delay run out, so that its timer is not still pending
    // when the page's controls are checked after Initialize.
    qoguitest::runTimersDueWithin (Filter_ResonatorPanel::enableDelayMs + 50);

    // A state far from the initial one.
    editSequencer (p.trigseq);
    for (const auto& c : parameterCases)
        setParameter (p, c.id, c.before);
    // These values are written straight to the filter tree instead of through setParameter. A2_i0
    // is expected to keep its 2.0, the others to change.
    for (const auto& [id, value] : std::initializer_list<std::pair<const char*, double>> {
             { "A6_d0", 0.1 }, { "A6_h0", 0.9 }, { "A6_l0", 0.1 }, { "A6_p0", 0.9 }, { "A6_t0", 0.2 }, { "A6_v0", 1.0 },
             { "A2_i0", 2.0 } })
        p.filtermain.setProperty (id, value, nullptr);
    p.fxmain.setProperty ("F_Z0_b0", "FX:10 20 160", nullptr);
    p.modmain.setProperty ("M_Z0_b0", "MOD:10", nullptr);
    p.maintree.setProperty ("lock", 1, nullptr);
    p.setPresetName ("Mine");
    panel.presetChanged();
    // The mod rack builds its units from the stored text only after a delay. The assertion below
    // proves it has some, without which finding it empty at the end would mean nothing.
    qoguitest::runTimersDueWithin (Mod_CenterContent::firstRecallDelayMs + 50);
    ASSERT_FALSE (panel.getModRack().getContent().getUnits().isEmpty());

    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    qoguitest::deliverPendingMessages();

    expectSequencerAsInitialized (p.trigseq, "after Initialize");
    EXPECT_EQ ((int) p.trigseq["A6_a0"], 0);

    for (const auto& c : parameterCases)
        EXPECT_FLOAT_EQ (parameter (p, c.id), c.after) << c.id;

    // Tree properties of the filter section: the resonator units' pans, the input filter.
    for (const auto& [id, expected] : std::initializer_list<std::pair<const char*, double>> {
             { "A6_d0", 0.5 }, { "A6_h0", 0.25 }, { "A6_l0", 0.75 }, { "A6_p0", 0.0 }, { "A6_t0", 1.0 }, { "A6_v0", 0.0 },
             { "A2_i0", 2.0 } })
        EXPECT_DOUBLE_EQ ((double) p.filtermain[id], expected) << id;
    // Initialize must also reach the controls: the page's type button and frequency knob are
    // disabled afterwards, not just their values reset.
    EXPECT_FALSE (resonatorPage (panel).getTypeButton().isEnabled());
    EXPECT_FALSE (resonatorPage (panel).getKnob (Filter_ResonatorPanel::freq).isEnabled());

    EXPECT_EQ (p.fxmain["F_Z0_b0"].toString(), "FX:10");
    EXPECT_EQ (p.modmain["M_Z0_b0"].toString(), "");
    EXPECT_TRUE (panel.getModRack().getContent().getUnits().isEmpty());
    EXPECT_EQ ((int) p.maintree["lock"], 1);
    EXPECT_EQ (p.filtermain["presetname"].toString(), "Preset");

    // The sequencer's names, probabilities and patterns stay out of the undo history.
    while (p.undoManager.undo())
        qoguitest::deliverPendingMessages();
    // With each recorded step taken back, a reset that had gone through the undo manager would
    // show up here as "Mine0" or a probability of 0.25.
    expectSequencerAsInitialized (p.trigseq, "after undoing");
}

TEST (MainPanelOperations, InitializeAllClosesAnOpenWindowFirst)
{
    OpenEditor open;
    auto& panel = *open.editor->getMainPanel();
    panel.openEditorWindow (Plugin_MainPanel::shaperWindow, std::make_unique<juce::Component>());
    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    // Walks through all slots by number, so a window left in a slot other than the one opened
    // above is noticed too. A window hides the filter section, so its visibility shows that the
    // normal view is back.
    for (int slot = 0; slot < Plugin_MainPanel::numEditorWindowSlots; ++slot)
        EXPECT_EQ (panel.getEditorWindow ((Plugin_MainPanel::EditorWindowSlot) slot), nullptr);
    EXPECT_TRUE (panel.getFilterPanel().isVisible());
}

TEST (MainPanelOperations, UndoAndRedoFollowTheirAvailabilityAndTwoQuickUndosMakeTwoSteps)
{
    OpenEditor open;
    auto& p = open.processor;
    auto& bar = open.editor->getMainPanel()->getMenuPanel();
    auto& content = open.editor->getMainPanel()->getModRack().getContent();
    qoguitest::runTimersDueWithin (Mod_CenterContent::firstRecallDelayMs + 50);

    // The flags are set by hand, without any undo history, to show that the buttons follow them
    // once messages are delivered.
    p.canUndo = true;
    p.canRedo = false;
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    EXPECT_FALSE (bar.getRedoButton().isEnabled());

    // Two modulators added as two steps, then both undone by two clicks within 20 ms: the rack
    // follows once, after the second.
    const auto emptyRack = p.modmain["M_Z0_b0"].toString();
    for (const auto modId : { 0, 5 })
    {
        // The current unit count serves as the position, so the modules go to places 0 and 1.
        // Saving after each one makes two undo steps instead of one.
        content.addModule (modId, (int) content.getUnits().size());
        content.saveRackState();
    }
    ASSERT_EQ (content.getUnits().size(), 2);
    qoguitest::runTimersDueWithin (Mod_CenterContent::menuDelayMs + 20);
    // Calling onClick directly runs both undos with no message or timer in between. The stored
    // rack text is therefore back to its start while the units on screen are still the old two.
    bar.getUndoButton().onClick();
    bar.getUndoButton().onClick();
    EXPECT_EQ (p.modmain["M_Z0_b0"].toString(), emptyRack) << "two steps undone";
    EXPECT_EQ (content.getUnits().size(), 2) << "the rack has not followed yet";
    qoguitest::runTimersDueWithin (QOVorbel4AudioProcessorEditor::undoRedoFollowUpMs + 60);
    EXPECT_TRUE (content.getUnits().isEmpty());
    EXPECT_TRUE (bar.getRedoButton().isEnabled());
}
