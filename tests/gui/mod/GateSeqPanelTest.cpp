/*
 * Drives the 16-step gate sequencer panel without a real window or pointer: mouse events are built
 * by hand, and timer callbacks are called directly. The panel keeps its settings as properties of
 * the unit's tree, so most tests act on a control and then read the tree. Tests of undo start a
 * transaction before the change and another after it, so that one undo covers just that change.
 */
#include "gui/GuiFakes.h"
#include "gui/mod/GateSeqDirSelPanel2.h"
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Mod_GateSeqPanel.h"

#include <gtest/gtest.h>

namespace
{
struct GateRack : qoguitest::OneUnitRack<Mod_GateSeqPanel>
{
    GateRack() : OneUnitRack (48) {}

    // Reads the stored value and not the look of the cell, so it shows whether a gesture reached
    // the unit's tree. Any number above 0.5 counts as on.
    bool step (int k) const { return (double) panel->unitTree[juce::Identifier ("M_I0_" + Mod_GateSeqPanel::stepSuffix (k))] > 0.5; }
};

/** The centre of cell k of the grid. */
juce::Point<float> cellCentre (GateSeqGridPanel& grid, int k)
{
    // The centre is in the grid's own coordinates and depends on the cell's bounds, so the grid
    // must have its size before a press or drag is simulated.
    return grid.cells[(size_t) k].getBounds().getCentre().toFloat();
}

void press (GateSeqGridPanel& grid, int k)
{
    grid.mouseDown (qoguitest::mouseEvent (grid, juce::ModifierKeys::leftButtonModifier, cellCentre (grid, k)));
}

// Moves the held button to cell k and must follow a press, which decides what the stroke paints.
void dragTo (GateSeqGridPanel& grid, int k)
{
    grid.mouseDrag (qoguitest::mouseEvent (grid, juce::ModifierKeys::leftButtonModifier, cellCentre (grid, k), {}));
}
} // namespace

TEST (GateSeqPanel, LaysItsContentOutIn300By340)
{
    GateRack rack;
    ASSERT_NE (rack.panel, nullptr);
    auto& p = *rack.panel;
    p.layOutContent ({ 0, 0, 300, 340 });

    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] {
        { &p.stepGrid, { 19, 19, 158, 158 } },     { &p.rateCtrl, { 11, 200, 126, 139 } },
        { &p.shuffleLabel, { 144, 206, 69, 39 } }, { &p.shuffleKnob, { 144, 250, 69, 78 } },
        { &p.probLabel, { 220, 206, 69, 39 } },    { &p.probKnob, { 220, 250, 69, 78 } },
        { &p.diceButton, { 208, 11, 73, 34 } },    { &p.stepCountBox, { 208, 53, 73, 55 } },
        { &p.directionButton, { 208, 122, 73, 24 } }, { &p.reverseButton, { 208, 156, 73, 28 } },
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << bounds.toString();
    // The frame surrounds the grid with 8 pixels on each side: 19 - 8 = 11 and 158 + 16 = 174.
    EXPECT_EQ (p.frame.getDrawableBounds().getSmallestIntegerContainer(), juce::Rectangle<int> (11, 11, 174, 174));

    // A grid 158 wide: 39-pixel cells at 1, 40, 79, 118.
    const int corners[] { 1, 40, 79, 118 };
    // Cells run row by row, four to a row, so cell 6 is in column 2 of row 1, at (79, 40).
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (p.stepGrid.cells[(size_t) k].getBounds(), juce::Rectangle<int> (corners[k % 4], corners[k / 4], 39, 39)) << k;

    // A tiny area gives no negative size.
    p.layOutContent ({ 0, 0, 10, 10 });
    EXPECT_EQ (p.stepGrid.getBounds(), juce::Rectangle<int> (2, 2, 3, 3));
    EXPECT_EQ (p.rateCtrl.getBounds(), juce::Rectangle<int> (1, 6, 4, 3));
    // A height may shrink to 0 here, but not below it.
    EXPECT_EQ (p.reverseButton.getBounds(), juce::Rectangle<int> (7, 5, 1, 0));
    EXPECT_EQ (p.diceButton.getBounds(), juce::Rectangle<int> (7, 1, 1, 1));
}

TEST (GateSeqPanel, APressAndDragPaintTheFirstCellsNewStateOntoEveryCellEntered)
{
    GateRack rack;
    auto& grid = rack.panel->stepGrid;
    grid.setBounds (0, 0, 158, 158);

    press (grid, 0);
    dragTo (grid, 1);
    dragTo (grid, 5);
    // Entering cell 5 a second time must not switch it back, since a stroke sets a state instead
    // of flipping each cell.
    dragTo (grid, 5);
    grid.mouseUp (qoguitest::mouseEvent (grid));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (rack.step (k), k == 0 || k == 1 || k == 5) << k;

    // From an on cell the stroke switches off; cells already off stay off.
    press (grid, 1);
    dragTo (grid, 2);
    dragTo (grid, 5);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (rack.step (k), k == 0) << k;

    // Each press is one undoable change.
    rack.undo.beginNewTransaction();
    press (grid, 9);
    EXPECT_TRUE (rack.step (9));
    rack.undo.beginNewTransaction();
    rack.undo.undo();
    EXPECT_FALSE (rack.step (9));
}

TEST (GateSeqPanel, DiceClearsOnAPopupClickAndDrawsEachStepOnAbove055)
{
    GateRack rack;
    auto& p = *rack.panel;

    std::vector<float> draws (16, 0.9f);
    // A draw equal to the limit leaves the step off, because it has to lie above 0.55.
    draws[3] = 0.55f;
    draws[7] = 0.1f;
    size_t next = 0;
    p.diceButton.popupClick = 0;
    // The draws are handed in place of random numbers and used up in step order, one for each of
    // the 16 steps.
    p.diceClicked ([&] { return draws[next++]; });
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (rack.step (k), k != 3 && k != 7) << k;

    // The steps set above are still on, so this shows a real clearing.
    p.diceButton.popupClick = 1;
    p.diceClicked();
    for (int k = 0; k < 16; ++k)
        EXPECT_FALSE (rack.step (k)) << k;
}

TEST (GateSeqPanel, InitializeUndoesAllButTheSteps)
{
    GateRack rack;
    auto& tree = rack.panel->unitTree;
    // With no undo manager given, these starting values aren't recorded, and the undo below can't
    // remove them.
    tree.setProperty ("M_I0_c0", 5.0, nullptr);
    tree.setProperty ("M_I0_l3", 1, nullptr);
    tree.setProperty ("M_I0_m2", 1, nullptr);

    rack.undo.beginNewTransaction();
    rack.panel->initialize();
    EXPECT_EQ ((int) tree["M_I0_c0"], 16);
    EXPECT_FALSE (rack.step (3));
    EXPECT_FALSE (rack.step (12));
    EXPECT_EQ ((double) tree["M_I0_j0"], 11.0);
    EXPECT_EQ ((double) tree["M_I0_k0"], 0.5);

    rack.undo.beginNewTransaction();
    rack.undo.undo();
    EXPECT_EQ ((int) tree["M_I0_c0"], 5);
    // The step count returns to 5, but step 3, which was on before, stays off: clearing the steps
    // isn't part of the undoable change.
    EXPECT_FALSE (rack.step (3));
}

TEST (GateSeqPanel, KnobTextsAndTheMarkerFollowingTheEngineAndThePower)
{
    GateRack rack;
    auto& p = *rack.panel;
    // The percentage is rounded down and not to the nearest number, so -0.4 becomes -1.
    EXPECT_EQ (p.shuffleKnob.valueSlider.getTextFromValue (-0.004), "-1%");
    EXPECT_EQ (p.probKnob.valueSlider.getTextFromValue (1.0), "100%");
    EXPECT_EQ (p.ddItem.identifier, "GATESEQ1");
    EXPECT_EQ (p.titleLabel.getText(), "GATESQ1");
    EXPECT_EQ (p.sideWidgetBgColor, juce::Colour (0xff145552));

    auto& grid = p.stepGrid;
    grid.setBounds (0, 0, 158, 158);
    auto& playing = rack.open.processor.modDataHandler.gateSeq[0].dispStep;

    grid.timerCallback (GateSeqGridPanel::markerTimer);
    EXPECT_TRUE (grid.marker.getDrawableBounds().isEmpty()); // only ever -1: no marker

    playing.store (6);
    grid.timerCallback (GateSeqGridPanel::markerTimer);
    // Cell 6 lies at (79, 40) and is 39 wide. The marker is one pixel smaller on every side, hence
    // (80, 41) and 37.
    EXPECT_EQ (grid.marker.getDrawableBounds(), juce::Rectangle<float> (80.0f, 41.0f, 37.0f, 37.0f));

    playing.store (-1);
    grid.timerCallback (GateSeqGridPanel::markerTimer);
    // After a step has been shown, -1 sends the marker to the first cell instead of leaving it
    // empty.
    EXPECT_EQ (grid.marker.getDrawableBounds(), juce::Rectangle<float> (2.0f, 2.0f, 37.0f, 37.0f));

    p.powerButton.setToggleState (false, juce::sendNotificationSync);
    // The check timer is what carries the power state over to the grid: it hides the marker, stops
    // the marker's timer and disables the cells.
    grid.timerCallback (GateSeqGridPanel::checkTimer);
    EXPECT_FALSE (grid.marker.isVisible());
    EXPECT_FALSE (grid.isTimerRunning (GateSeqGridPanel::markerTimer));
    EXPECT_FALSE (grid.cells[0].isEnabled());
}

TEST (GateSeqDirSelPanel2, TenItemsInFiveRowsAndAClickWritesTheDirection)
{
    GateRack rack;
    GateSeqDirSelPanel2 selector (70, 395, *rack.panel);
    int w = 0, h = 0;
    selector.getIdealSize (w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (70, 395));

    selector.setSize (70, 395);
    EXPECT_EQ (selector.buttons[0]->getBounds(), juce::Rectangle<int> (1, 4, 32, 62));
    // The columns meet at 1 + 32 = 33, and the second ends at 69, one pixel short of the width.
    // Rows are 81 apart.
    EXPECT_EQ (selector.buttons[1]->getBounds(), juce::Rectangle<int> (33, 4, 36, 62));
    const int rows[] { 4, 85, 166, 247, 328 };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (selector.buttons[(size_t) i]->getY(), rows[i / 2]) << i;

    // This neighbouring value is set first to show that choosing a direction leaves it alone.
    rack.panel->unitTree.setProperty ("M_I0_e0", 1, nullptr);
    rack.undo.beginNewTransaction();
    selector.chooseDirection (7);
    EXPECT_EQ ((int) rack.panel->unitTree["M_I0_d0"], 7);
    EXPECT_EQ ((int) rack.panel->unitTree["M_I0_e0"], 1);
    EXPECT_TRUE (rack.undo.canUndo());
}
