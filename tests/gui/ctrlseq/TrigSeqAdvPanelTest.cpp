/*
 * Tests the grid editor window on its own and inside a full plugin editor. The fixture tests place
 * it at a fixed size, check its layout, then bind it to a processor's state to check the value
 * texts and which rate control is visible. The last test follows the stored open flag through the
 * button, the window's close button and undo. Effects that arrive later are polled with waitUntil
 * before anything that depends on them is read.
 */
#include "CtrlSeqTestSupport.h"

#include "gui/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// Joins the test fixture with the ready-made window, so tests use its members directly. The window
// starts unbound; a test that needs parameters calls bind() first.
struct GridEditorWindow : ::testing::Test, qoguitest::GridWindow
{
};
} // namespace

TEST_F (GridEditorWindow, LaysOutItsColumnsBesideTheGridAndCloseInTheCorner)
{
    EXPECT_EQ (window.getBackground().getBounds(), R (0, 0, 1160, 660));
    EXPECT_EQ (window.getLabelPanel().getX(), 13);
    EXPECT_EQ (window.getGridPanel().getBounds(), R (190, 38, 793, 609));
    // The button keeps 9 px to the right and bottom edges: 1127 + 24 = 1151 of 1160, and 627 + 24
    // = 651 of 660.
    EXPECT_EQ (window.getCloseButton().getBounds(), R (1127, 627, 24, 24));
    EXPECT_EQ (window.getStepLed().getBounds(), R (190, 14, 793, 22));
    // Child 0 is painted first, so the background must stay there or it would cover the other
    // controls.
    EXPECT_EQ (window.getChildComponent (0), &window.getBackground());

    // Drag items between names and probabilities, sixteen rows down the grid.
    EXPECT_EQ (window.getDragItem (0).getBounds(), R (109, 39, 18, 38));
    // Sixteen rows of exactly 38 px from 39 would end at 647. The expected 646 shows that the row
    // height is a fraction and only the item bounds are rounded.
    EXPECT_EQ (window.getDragItem (15).getBottom(), 646);
    EXPECT_EQ (window.getDragItem (0).numberScale, 0.85f);

    auto& clock = window.getClockControls();
    EXPECT_EQ (clock.syncRate.getBounds(), clock.freeRate.getBounds());
    EXPECT_LT (clock.syncButton.getRight(), clock.clockType.getX());
    EXPECT_LT (clock.size.getBottom(), window.getPatternSelector().getY());
    EXPECT_LT (window.getPatternSelector().getBottom(), window.getCloseButton().getY());
}

TEST_F (GridEditorWindow, ValueTextsAndTheRateShownForTheSyncState)
{
    bind();
    auto& clock = window.getClockControls();

    for (const auto& [type, text] : { std::pair { 0, "1/16" }, std::pair { 1, "1/16T" }, std::pair { 2, "1/16D" } })
    {
        setParameter ("S_c0", (float) type);
        // The value stays 11 while the text changes, so the suffix is taken from the clock type
        // parameter when the text is made.
        EXPECT_EQ (clock.syncRate.getTextFromValue (11.0), text);
    }
    // The rows below expect plain note values, so the type goes back to the one without a suffix.
    setParameter ("S_c0", 0.0f);

    struct Row { juce::Slider& slider; double value; const char* text; };
    // A synced rate is cut to a whole number and halves with each step from 128/1: 13.9 counts as
    // 13, and 128 / 8192 is 1/64. Shuffle rounds downwards, not towards zero, so 25.5 gives 25%
    // and -25.5 gives -26%. Size shows one more than its value.
    for (const auto& row : { Row { clock.syncRate, 13.9, "1/64" }, Row { clock.syncRate, 0.0, "128/1" },
                             Row { clock.freeRate, 0.0, "0.01 Hz" }, Row { clock.freeRate, 0.5, "0.11 Hz" },
                             Row { clock.freeRate, 1.0, "2    Hz" }, Row { clock.shuffle, 0.255, "25%" },
                             Row { clock.shuffle, -0.255, "-26%" }, Row { clock.shuffle, -1.0, "-100%" },
                             Row { clock.size, 0.0, "1" }, Row { clock.size, 31.0, "32" } })
        EXPECT_EQ (row.slider.getTextFromValue (row.value), row.text) << row.slider.getName() << " " << row.value;
    EXPECT_EQ ((double) clock.shuffle.getProperties()["biflag"], 1.0);

    // Synced by default: the synced rate and the clock type, in the free rate's place.
    EXPECT_TRUE (clock.syncRate.isVisible());
    EXPECT_TRUE (clock.clockType.isVisible());
    EXPECT_FALSE (clock.freeRate.isVisible());
    setParameter ("S_b0", 0.0f);
    ASSERT_TRUE (qoguitest::waitUntil ([&clock] { return clock.freeRate.isVisible(); }));
    EXPECT_FALSE (clock.syncRate.isVisible());
    EXPECT_FALSE (clock.clockType.isVisible());
}

TEST (GridEditorWindowInEditor, OpenAndCloseFollowTheStoredFlagAndUndo)
{
    qoguitest::OpenEditor open;
    auto& main = *open.editor->getMainPanel();
    auto& trigseq = open.processor.trigseq;
    auto& openButton = main.getCtrlSeqPanel().getPreview().getOpenButton();
    // Looked up afresh on each call, since the window comes and goes during the test and a kept
    // pointer would dangle.
    const auto window = [&main] { return dynamic_cast<TrigSeqAdvPanel*> (main.getEditorWindow (Plugin_MainPanel::trigSeqWindow)); };

    open.processor.undoManager.beginNewTransaction();
    openButton.setToggleState (true, juce::sendNotification);
    EXPECT_EQ ((int) trigseq["A6_a0"], 1);
    ASSERT_TRUE (qoguitest::waitUntil ([&] { return window() != nullptr; }));
    EXPECT_EQ (window()->getBounds(), main.getAdvPanelArea());
    // ValueTree equality means the same underlying node, so the window edits the processor's state
    // and not a copy.
    EXPECT_EQ (window()->getTree(), trigseq);
    EXPECT_TRUE (window()->isVisible());

    // triggerClick posts the click as a message, so the window can close only once the message
    // loop runs.
    window()->getCloseButton().triggerClick();
    ASSERT_TRUE (qoguitest::waitUntil ([&] { return window() == nullptr; }));
    EXPECT_EQ ((int) trigseq["A6_a0"], 0);
    qoguitest::deliverPendingMessages();
    EXPECT_FALSE (openButton.getToggleState());

    // Undo brings the flag back to 1, so closing has to be a transaction of its own; joined with
    // the opening, one undo would revert both.
    ASSERT_TRUE (open.processor.undoManager.undo());
    EXPECT_EQ ((int) trigseq["A6_a0"], 1);
    EXPECT_TRUE (qoguitest::waitUntil ([&] { return window() != nullptr; }));
}
