/*
 * Checks the sequencer strip, its pattern preview and the grid window it opens, inside a real
 * editor with a live processor. Two stores feed the views: plugin parameters, where "S_i0" picks
 * the pattern, and the trigseq tree, which holds the blocks, names, probabilities and the window's
 * open flag. A test changes a store or clicks a control, then looks at what the views show and
 * what was written back. Parameter changes reach the views through the message loop, so such
 * checks wait; direct calls such as updateGridPath() are checked at once.
 */
#include "CtrlSeqTestSupport.h"

#include "gui/editor/EditorTestSupport.h"
#include "gui/ctrlseq/TrigSeqTexts.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

namespace
{
using F = juce::Rectangle<float>;

/** The strip in a real editor, with the processor behind it. */
struct Strip : ::testing::Test
{
    // Takes the value in the parameter's own units and normalises it, because
    // setValueNotifyingHost() expects 0 to 1. So "S_i0" at 2 selects the third pattern. The id
    // must name an existing parameter.
    void setParameter (const juce::String& id, float plainValue)
    {
        auto* parameter = open.processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Looks the window up afresh on each call, so the result follows opening and closing. It is
    // null when the slot is empty or holds a component of another type.
    TrigSeqAdvPanel* window() const
    {
        return dynamic_cast<TrigSeqAdvPanel*> (main.getEditorWindow (Plugin_MainPanel::trigSeqWindow));
    }

    /** The preview's block over steps first..last of a track, as it draws it. */
    F previewBlock (int track, int first, int last) const
    {
        // Spans from the left edge of the first cell to the right edge of the last, then moves in
        // half a pixel on each side. That is why the origin gains 0.5 while width and height lose
        // 1.
        const auto& row = preview.getCells (track);
        const auto left = row.getRectangle (first).getX(), right = row.getRectangle (last).getRight();
        return { left + 0.5f, row.getRectangle (first).getY() + 0.5f, right - left - 1.0f, row.getRectangle (first).getHeight() - 1.0f };
    }

    // Must stay the first member: the references below are initialised from it in declaration
    // order, and they are valid only while this editor lives.
    qoguitest::OpenEditor open;
    Plugin_MainPanel& main = *open.editor->getMainPanel();
    TrigSeqPanel& strip = main.getCtrlSeqPanel();
    TrigSeq_CenterPanel& preview = strip.getPreview();
    juce::ValueTree& trigseq = open.processor.trigseq;
};

// Compares each edge value within 0.01, since path bounds are built from float sums and need not
// match exactly.
void expectNear (F actual, F expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f);
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f);
}
} // namespace

TEST_F (Strip, StandsInItsPlaceAndLaysOutItsControls)
{
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (863, 37, 196, 318));
    EXPECT_EQ (strip.getTitleLabel().getText(), "CTRL SEQ");
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (12, 98, 172, 151));
    EXPECT_EQ (strip.getDragItem (0).getBounds(), juce::Rectangle<int> (11, 261, 20, 23));
    // Item 15 lies 154 right of and 23 below item 0, which fits two rows of eight set 22 pixels
    // apart (7 x 22 = 154).
    EXPECT_EQ (strip.getDragItem (15).getBounds(), juce::Rectangle<int> (165, 284, 20, 23));
    EXPECT_EQ (strip.getDragItem (3).iconColour, juce::Colour (0xff5aa0fb));

    auto& clock = strip.getClockControls();
    // The synced and the free rate share one place on the strip. The next two checks keep the
    // controls in order from left to right without overlap.
    EXPECT_EQ (clock.syncRate.getBounds(), clock.freeRate.getBounds());
    EXPECT_LE (clock.syncRate.getRight(), clock.shuffle.getX());
    EXPECT_LE (clock.shuffle.getRight(), clock.size.getX());
    // The size parameter counts from 0, so its stored 15 reads as 16 steps.
    EXPECT_EQ (clock.size.getTextFromValue (15.0), "16");
}

TEST_F (Strip, PowerHidesThePreviewAndGreysEverythingButItself)
{
    EXPECT_FALSE (preview.isVisible());   // off by default
    setParameter ("S_g0", 1.0f);
    // Visibility follows the parameter only once the message loop has run, so it can't be checked
    // straight after the set.
    ASSERT_TRUE (qoguitest::waitUntil ([this] { return preview.isVisible(); }));
    EXPECT_TRUE (strip.getClockControls().size.isEnabled());
    EXPECT_TRUE (strip.getDragItem (5).isEnabled());

    setParameter ("S_g0", 0.0f);
    ASSERT_TRUE (qoguitest::waitUntil ([this] { return ! preview.isVisible(); }));
    for (juce::Component* c : std::initializer_list<juce::Component*> { &strip.getClockControls().syncButton, &strip.getClockControls().shuffle,
                                                                         &strip.getClockControls().shuffleLabel, &strip.getTitleLabel(),
                                                                         &strip.getDragItem (9) })
        EXPECT_FALSE (c->isEnabled());
    // A JUCE component counts as disabled when its parent is. This therefore also shows that the
    // strip itself stays enabled and that the controls are greyed one by one; otherwise the
    // sequencer could not be switched on again.
    EXPECT_TRUE (strip.getPowerButton().isEnabled());
}

TEST_F (Strip, ThePreviewDrawsTheSelectedPatternCutAtTheLastStep)
{
    // A block is stored as track_start_length, counted from 0, while pattern numbers count from 1.
    // This one would run over steps 30 to 37 and is expected to end at 31. Pattern 1 gets a
    // different block, so drawing the wrong pattern would show.
    qoguitest::storeBlocks (trigseq, 3, { "15_30_8" });
    qoguitest::storeBlocks (trigseq, 1, { "0_4_2" });
    setParameter ("S_i0", 2.0f);
    preview.updateGridPath();
    expectNear (preview.getBlockDrawable().getPath().getBounds(), previewBlock (15, 30, 31));
    EXPECT_EQ (preview.getGridLinesDrawable().getFill().colour, juce::Colour (0xff555555));
    expectNear (preview.getGridLinesDrawable().getPath().getBounds(),
                preview.getCells (0).getRectangle (0).getUnion (preview.getCells (15).getRectangle (31)).expanded (0.25f));

    // None of these may draw anything: track 16 is past the last track 15, "3_5" lacks a length,
    // "a_b" has no numbers, step 40 is past the last step 31, and the last block has length 0.
    qoguitest::storeBlocks (trigseq, 3, { "16_0_4", "3_5", "a_b", "2_40_1", "4_6_0" });
    preview.updateGridPath();
    EXPECT_TRUE (preview.getBlockDrawable().getPath().isEmpty());

    // Choosing A redraws from "gridptrn1".
    auto& selector = preview.getPatternSelector();
    // The selector must have caught up with pattern 3 first. If button A were still on, setting it
    // on again would be no change and send no notification.
    ASSERT_TRUE (qoguitest::waitUntil ([&selector] { return selector.currentIndex == 2; }));
    selector.getButton (0).setToggleState (true, juce::sendNotification);
    // Checked before waiting on the parameter, so the click itself has to redraw. The same check
    // after the wait shows that the parameter's arrival leaves the picture as it is. Block "0_4_2"
    // covers steps 4 and 5.
    expectNear (preview.getBlockDrawable().getPath().getBounds(), previewBlock (0, 4, 5));
    EXPECT_TRUE (qoguitest::waitUntil ([this] { return open.processor.apvts.getRawParameterValue ("S_i0")->load() == 0.0f; }));
    expectNear (preview.getBlockDrawable().getPath().getBounds(), previewBlock (0, 4, 5));
    EXPECT_EQ (preview.getBlockDrawable().getFill().colour, juce::Colour (0xff1769ed));
}

TEST_F (Strip, OpenClosesAStepSequenceWindowAndAPatternClickReloadsTheGridWindow)
{
    ModDataHandler modData;
    QoParamAttacher attacher (64, nullptr);
    juce::ValueTree unit ("M_E0_");
    // Marks the step sequencer's window as open in its unit's state, so that the 0 expected
    // further down can only come from closing it.
    unit.setProperty ("M_E0_w0", 1, nullptr);
    auto stepWindow = std::make_unique<StepSeq_AdvancedPanel> (24, modData);
    // The reference is taken before the pointer is moved into the main panel. The object stays
    // where it is, but the panel now owns it and deletes it on closing, so stepSeq must not be
    // used after that.
    auto& stepSeq = *stepWindow;
    main.openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::move (stepWindow));
    stepSeq.prepareParams (unit, attacher);

    qoguitest::storeBlocks (trigseq, 2, { "1_2_3" });
    preview.getOpenButton().setToggleState (true, juce::sendNotification);
    ASSERT_TRUE (qoguitest::waitUntil ([this] { return window() != nullptr; }));
    EXPECT_EQ (main.getEditorWindow (Plugin_MainPanel::stepSeqWindow), nullptr);
    EXPECT_EQ ((int) unit["M_E0_w0"], 0);
    // The stored block belongs to pattern 2 while pattern 1 is still selected, so the new window
    // has nothing on track 1.
    EXPECT_TRUE (window()->getGridPanel().getBlocks (1).empty());

    window()->getPatternSelector().getButton (1).setToggleState (true, juce::sendNotification);
    // Stops the test if the block is missing, because front() on an empty list is undefined.
    ASSERT_EQ (window()->getGridPanel().getBlocks (1).size(), 1u);
    EXPECT_EQ (window()->getGridPanel().getBlocks (1).front()->firstStep, 2);

    // The hidden preview follows once the pattern parameter has moved.
    EXPECT_TRUE (qoguitest::waitUntil ([this] { return ! preview.getBlockDrawable().getPath().isEmpty(); }));
    // Start 2 with length 3 fills steps 2, 3 and 4.
    expectNear (preview.getBlockDrawable().getPath().getBounds(), previewBlock (1, 2, 4));

    // Automation moves the window to its pattern too, so edits land in the pattern shown.
    setParameter ("S_i0", 0.0f);
    EXPECT_TRUE (qoguitest::waitUntil ([this] { return window()->getGridPanel().getBlocks (1).empty(); }));
    EXPECT_TRUE (preview.getBlockDrawable().getPath().isEmpty());
}

TEST (StripOpening, AStoredOpenWindowReopensWithTheEditorAndALoadWithoutItClosesIt)
{
    QOVorbel4AudioProcessor processor;
    juce::MemoryBlock closedState;
    // Saved before the open flag is set, so this state says the window is closed. Loading it later
    // has to close the window that the flag opened.
    processor.getStateInformation (closedState);

    processor.trigseq.setProperty ("A6_a0", 1, nullptr);
    // The caller owns the editor that createEditorIfNeeded() returns, hence the unique_ptr.
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor (
        dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    auto& main = *editor->getMainPanel();
    const auto window = [&main] { return main.getEditorWindow (Plugin_MainPanel::trigSeqWindow); };

    // The preview is hidden while the sequencer is off, but still enabled: the window opens.
    EXPECT_EQ (window(), nullptr);
    EXPECT_FALSE (main.getCtrlSeqPanel().getPreview().isVisible());
    ASSERT_TRUE (qoguitest::waitUntil ([&] { return window() != nullptr; }));

    processor.setStateInformation (closedState.getData(), (int) closedState.getSize());
    EXPECT_TRUE (qoguitest::waitUntil ([&] { return window() == nullptr; }));

    // The processor keeps a pointer to its active editor and must drop it before the editor is
    // destroyed.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

TEST_F (Strip, InitializeAllPutsTheSequencerBackAndKeepsTheResetOutOfUndo)
{
    // Each value differs from the one expected after the reset, so a parameter that the reset
    // passes over shows up in the list below.
    for (const auto& [id, value] : { std::pair { "S_g0", 1.0f }, std::pair { "S_b0", 0.0f }, std::pair { "S_c0", 2.0f },
                                     std::pair { "S_d0", 3.0f }, std::pair { "S_e0", 0.9f }, std::pair { "S_f0", -0.5f },
                                     std::pair { "S_h0", 7.0f }, std::pair { "S_i0", 5.0f } })
        setParameter (id, value);
    trigseq.setProperty ("A6_j3", "Snare", nullptr);
    trigseq.setProperty ("A6_m2", 0.3, nullptr);
    trigseq.getChildWithName ("probptrn").getOrCreateChildWithName ("ptrn6", nullptr).setProperty ("prob1", 0.5, nullptr);
    qoguitest::storeBlocks (trigseq, 6, { "0_0_4" });
    preview.getOpenButton().setToggleState (true, juce::sendNotification);
    // Lets the window, the selector and the clock type catch up first, so that no update left over
    // from the setup can arrive after the reset and blur the result.
    ASSERT_TRUE (qoguitest::waitUntil ([this] {
        return window() != nullptr && preview.getPatternSelector().currentIndex == 5
            && strip.getClockControls().clockType.currentIndex == 2;
    }));

    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    // No wait here: the command closes the window before it returns.
    EXPECT_EQ (window(), nullptr);
    // The result is not checked on purpose. If the wait runs out, the comparisons below name the
    // parameter that did not come back.
    qoguitest::waitUntil ([this] {
        auto& state = open.processor.apvts;
        return state.getRawParameterValue ("S_i0")->load() == 0.0f && state.getRawParameterValue ("S_c0")->load() == 0.0f;
    });
    EXPECT_EQ ((int) trigseq["A6_a0"], 0);
    for (const auto& [id, value] : { std::pair { "S_g0", 0.0f }, std::pair { "S_b0", 1.0f }, std::pair { "S_c0", 0.0f },
                                     std::pair { "S_d0", 11.0f }, std::pair { "S_e0", 0.5f }, std::pair { "S_f0", 0.0f },
                                     std::pair { "S_h0", 15.0f }, std::pair { "S_i0", 0.0f } })
        EXPECT_FLOAT_EQ (open.processor.apvts.getRawParameterValue (id)->load(), value) << id;
    for (int t = 0; t < 16; ++t)
    {
        EXPECT_EQ (trigseq[TrigSeqTexts::trackNameId (t)].toString(), "Track" + juce::String (t + 1));
        EXPECT_EQ ((double) trigseq[TrigSeqTexts::probabilityId (t)], 1.0);
    }
    EXPECT_EQ (trigseq.getChildWithName ("probptrn").getNumChildren(), 0);
    // The twelve pattern nodes must still exist after the reset, only without blocks.
    for (int p = 1; p <= 12; ++p)
    {
        EXPECT_TRUE (trigseq.getChildWithName ("gridptrn" + juce::String (p)).isValid()) << p;
        EXPECT_EQ (qoguitest::storedBlocks (trigseq, p), "") << p;
    }

    // Undo brings back the controls' settings, never names, probabilities or blocks.
    while (open.processor.undoManager.undo()) {}
    EXPECT_EQ (trigseq["A6_j3"].toString(), "Track4");
    EXPECT_EQ ((double) trigseq["A6_m2"], 1.0);
    EXPECT_EQ (qoguitest::storedBlocks (trigseq, 6), "");
}

TEST_F (Strip, ALoadThatKeepsTheWindowOpenAndAPatternCopyBothReloadIt)
{
    preview.getOpenButton().setToggleState (true, juce::sendNotification);
    ASSERT_TRUE (qoguitest::waitUntil ([this] { return window() != nullptr; }));
    // Kept to tell a window that was reloaded from one that was closed and built again.
    auto* const opened = window();

    qoguitest::storeBlocks (trigseq, 1, { "0_1_2" });
    juce::MemoryBlock saved;
    open.processor.getStateInformation (saved);
    // Clears the pattern after saving, so only the load can bring the block back.
    qoguitest::storeBlocks (trigseq, 1, {});

    open.processor.setStateInformation (saved.getData(), (int) saved.getSize());
    // Tests for null first, because the condition runs again on each turn of the message loop and
    // the window need not be there every time.
    ASSERT_TRUE (qoguitest::waitUntil ([this] { return window() != nullptr && window()->getGridPanel().getBlocks (0).size() == 1; }));
    EXPECT_EQ (window(), opened);

    // A pattern copied onto the current one: the processor's command 2000 reloads at once.
    qoguitest::storeBlocks (trigseq, 1, { "3_0_4", "3_8_1" });
    open.editor->handleCommandMessage (QOVorbel4AudioProcessor::ctrlSeqDisplayCommand);
    EXPECT_EQ (window()->getGridPanel().getBlocks (3).size(), 2u);
    EXPECT_TRUE (window()->getGridPanel().getBlocks (0).empty());
}
