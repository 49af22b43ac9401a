#include "CtrlSeqTestSupport.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/ctrlseq/TrigSeqGridPanel.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <gtest/gtest.h>

using qoguitest::gesture;
using qoguitest::storedBlocks;
using qoguitest::storeBlocks;

namespace
{
using P = juce::Point<int>;
using R = juce::Rectangle<int>;

/** A grid whose cells are 10 x 10 px: track t, step s at (1 + 10 s, 1 + 10 t). */
struct Grid : ::testing::Test
{
    Grid()
    {
        grid.setBounds (0, 0, 322, 162);
        grid.setVisible (true);
        grid.setTree (tree);
    }

    static P cell (int track, int step) { return { 6 + 10 * step, 6 + 10 * track }; }

    void load (const juce::StringArray& values)
    {
        storeBlocks (tree, 1, values);
        grid.loadGridStateFromTree();
        grid.resized();
    }

    juce::String written()
    {
        grid.timerCallback (TrigSeqGridPanel::writeTimer);
        return storedBlocks (tree);
    }

    juce::ValueTree tree { "trigseq" };
    TrigSeqGridPanel grid;
};
} // namespace

TEST_F (Grid, LoadingAppliesTheAddingRulesAndWritesBackOnlyWhatItKeeps)
{
    load ({ "0_0_4", "0_2_1", "5_10_2", "2_5", "16_0_4", "1_3_2_1" });
    grid.updateGridData();
    EXPECT_EQ (storedBlocks (tree), "G_1=0_0_4 G_2=5_10_2");

    // The data model reads the stored node as it stands and keeps the block inside the other.
    storeBlocks (tree, 1, { "0_0_4", "0_2_1", "5_10_2", "2_5", "16_0_4", "1_3_2_1" });
    GateCtrlSeqData model;
    model.bindToTree (tree);
    model.recallAllPatternData();
    ASSERT_EQ (model.getGateList (0, 0).size(), 2u);
    EXPECT_EQ (model.getGateList (0, 0)[1], juce::Range<int> (2, 3));
}

TEST_F (Grid, StoredBlocksOutsideTheStepsAreClippedAndNegativeLengthsAreNoBlocks)
{
    // "3_2_-5" once came back as a block from step -2, written as "3_-2_5".
    load ({ "3_2_-5", "0_-2_4", "1_30_5", "2_40_2", "4_7_0" });
    grid.updateGridData();
    EXPECT_EQ (storedBlocks (tree), "G_1=0_0_2 G_2=1_30_2");
}

TEST_F (Grid, DrawingLeftwardsStoresTheBlockFromItsLeftEndAndARightClickDeletesIt)
{
    gesture (grid, cell (0, 5), { cell (0, 4), cell (0, 2) });
    EXPECT_TRUE (grid.isTimerRunning (TrigSeqGridPanel::writeTimer));
    EXPECT_TRUE (qoguitest::waitUntil ([this] { return storedBlocks (tree) == "G_1=0_2_4"; }));
    EXPECT_EQ (grid.getIndexOfChildComponent (&grid.getDragPreview()), -1);
    EXPECT_EQ (grid.getEditMode(), TrigSeqGridPanel::drawing);

    // Right-click and Ctrl-click both delete; neither draws on an empty cell.
    for (const int mods : { (int) juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier })
    {
        load ({ "0_2_4" });
        gesture (grid, cell (0, 3), {}, juce::ModifierKeys (mods));
        EXPECT_TRUE (grid.getBlocks (0).empty());
        EXPECT_EQ (storedBlocks (tree), "G_1=0_2_4") << "written only after the delay";
        EXPECT_TRUE (qoguitest::waitUntil ([this] { return storedBlocks (tree).isEmpty(); })) << mods;
        EXPECT_TRUE (tree.getChildWithName ("gridptrn1").isValid());

        gesture (grid, cell (0, 9), {}, juce::ModifierKeys (mods));
        EXPECT_EQ (written(), "") << mods;
    }
}

TEST_F (Grid, AClickAddsOneStepAndDrawingOverNeighboursCutsAndDeletesThem)
{
    gesture (grid, cell (2, 7));
    EXPECT_EQ (written(), "G_1=2_7_1");

    // Over [3,5) fully inside and [8,12) sticking out beyond the new end at step 9.
    load ({ "0_3_2", "0_8_4" });
    gesture (grid, cell (0, 1), { cell (0, 5), cell (0, 9) });
    EXPECT_EQ (written(), "G_1=0_10_2 G_2=0_1_9");

    // A press inside a block never draws: its middle moves it.
    load ({ "0_3_6" });
    gesture (grid, cell (0, 5), { cell (0, 12) });
    EXPECT_EQ (written(), "G_1=0_10_6");
}

TEST_F (Grid, MovingATwoStepBlockIntoAnEightStepBlockSplitsIt)
{
    load ({ "1_0_8", "0_10_2" });
    ASSERT_EQ (grid.getBlocks (0).front()->getBounds(), R (101, 1, 20, 10));

    // The middle of the block (its ends are trunc(0.27 x 10) = 2 px) moves it; the preview
    // snaps to the cell under it.
    gesture (grid, { 110, 6 }, { { 60, 11 }, { 40, 16 } });
    EXPECT_EQ (written(), "G_1=1_0_3 G_2=1_5_3 G_3=1_3_2");
    EXPECT_TRUE (grid.getBlocks (0).empty());
}

TEST_F (Grid, StretchingAnEndFollowsThePointerAndPastTheStartTurnsAround)
{
    load ({ "3_10_4" });

    // The right end stretched to step 15.
    gesture (grid, { 139, 36 }, { { 150, 36 }, { 156, 36 } });
    EXPECT_EQ (written(), "G_1=3_10_6");

    // The left end pulled in to step 12.
    gesture (grid, { 102, 36 }, { { 110, 36 }, { 126, 36 } });
    EXPECT_EQ (written(), "G_1=3_12_4");

    // The right end dragged left past the first step: from the released column to the last
    // step the block had.
    gesture (grid, { 159, 36 }, { { 120, 36 }, { 86, 36 } });
    EXPECT_EQ (written(), "G_1=3_8_8");
}

TEST_F (Grid, BlocksCoverTheirCellsAfterALayoutAndAreInsetRightAfterAnEdit)
{
    gesture (grid, cell (4, 3), { cell (4, 5) });
    ASSERT_EQ (grid.getBlocks (4).size(), 1u);
    const auto& block = *grid.getBlocks (4).front();
    EXPECT_EQ (block.getBounds(), R (32, 42, 28, 8));
    EXPECT_EQ (block.getFillDrawable().getFill().colour, juce::Colour (0xff1769ed));
    EXPECT_EQ (block.getOutlineDrawable().getFill().colour, juce::Colour (0xff002f7c));
    EXPECT_EQ (block.getFillDrawable().getPath().getBounds(), juce::Rectangle<float> (1.0f, 1.0f, 26.0f, 6.0f));

    grid.setBounds (0, 0, 642, 322);
    EXPECT_EQ (grid.getBlocks (4).front()->getBounds(), R (61, 81, 60, 20));

    // Track lookup: row 7 ends where row 8 begins, with no gap between them.
    EXPECT_EQ (grid.findTrkFromMousePos ({ 5, 160 }), 7);
    EXPECT_EQ (grid.findTrkFromMousePos ({ 5, 161 }), 8);
    EXPECT_EQ (grid.findTrkFromMousePos ({ 5, 400 }), -1);
}

TEST_F (Grid, TheBackgroundShadesOddRowsAndMarksEveryFourthStep)
{
    EXPECT_EQ (grid.getRowShading().getPath().getBounds(), juce::Rectangle<float> (1.0f, 11.0f, 320.0f, 150.0f));
    EXPECT_EQ (grid.getRowShading().getFill().colour, juce::Colour (0xff292929));
    EXPECT_EQ (grid.getBeatLines().getFill().colour, juce::Colour (0xffcccccc));
    EXPECT_EQ (grid.getGridLines().getFill().colour, juce::Colour (0xff808080));
    EXPECT_EQ (grid.getChildComponent (0), &grid.getRowShading());

    const auto image = grid.createComponentSnapshot (grid.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (5, 15), juce::Colour (0xff292929));  // track 1, shaded
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);                 // track 0 shows the window
    EXPECT_GT (image.getPixelAt (40, 45).getBrightness(), 0.5f);       // beat line before step 4
}

TEST (GridInWindow, RandomFillStaysWithinThePatternLengthAndClearWritesAtOnce)
{
    qoguitest::GridWindow open;
    open.bind();
    open.setParameter ("S_h0", 3.0f);
    auto& grid = open.window.getGridPanel();

    bool anyBlock = false;
    for (int run = 0; run < 40; ++run)
    {
        grid.trigRndRst (0, 6);
        for (const auto& block : grid.getBlocks (6))
        {
            anyBlock = true;
            EXPECT_GE (block->firstStep, 0);
            EXPECT_LE (block->firstStep + block->length, 4);
        }
    }
    EXPECT_TRUE (anyBlock);

    grid.trigRndRst (1, 6);
    EXPECT_TRUE (grid.getBlocks (6).empty());
    EXPECT_EQ (storedBlocks (open.processor.trigseq), "");
    EXPECT_FALSE (grid.isTimerRunning (TrigSeqGridPanel::writeTimer));

    // The twelfth pattern writes its own node.
    open.setParameter ("S_i0", 11.0f);
    qoguitest::gesture (grid, grid.getCells (2).getRectangle (4).getCentre().toInt());
    grid.timerCallback (TrigSeqGridPanel::writeTimer);
    EXPECT_EQ (storedBlocks (open.processor.trigseq, 12), "G_1=2_4_1");
}
