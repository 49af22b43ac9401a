#pragma once

#include "gui/ctrlseq/GridConstrainer.h"
#include "gui/ctrlseq/TrigSeqGridComp.h"
#include "gui/ctrlseq/TrigSeqGridOverlayComp.h"

#include <array>
#include <memory>
#include <vector>

/** The gate grid of the grid editor window: 16 tracks over 32 steps. A press on an empty cell
    draws a block along the row, a press in a block's middle moves it (onto another track too),
    a press near one of its ends stretches it, and a right-click or Ctrl-click deletes it. Blocks
    of one track never overlap and lie within the 32 steps. 10 ms after every edit the grid
    rewrites the current pattern's node of the "trigseq" tree ("gridptrn" + pattern number,
    "G_1", "G_2", ... = "track_first_length"), without undo; switching patterns or loading state
    rebuilds the blocks from that node. The pattern and its length are read from the grid editor
    window around it (pattern 1 and 32 steps without one). [message thread] */
class TrigSeqGridPanel : public juce::Component,
                         public juce::MultiTimer
{
public:
    static constexpr int numTracks = 16, numSteps = 32;
    static constexpr int writeTimer = 0, writeDelayMs = 10;

    enum EditMode { drawing = 0, moving = 1, stretchingLeft = 2, stretchingRight = 3 };

    /** A track, first step and length; −1 each for none. A negative length −n is n steps
        ending at the first step. */
    struct Block
    {
        int track = -1, firstStep = -1, length = -1;
    };

    TrigSeqGridPanel();
    ~TrigSeqGridPanel() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void resized() override;
    void timerCallback (int timerId) override;

    /** Binds the control-sequencer tree and loads the current pattern when it has a node. */
    void setTree (juce::ValueTree trigseq);
    /** Replaces every block with the current pattern's stored blocks, each added as if drawn. */
    void loadGridStateFromTree();
    /** Rewrites the current pattern's node from the blocks; nothing while no tree is bound. */
    void updateGridData();
    /** Adds the pending block by the adding rules of the current edit mode and clears it. */
    void addGridComp();
    /** Gives block index of the track new steps and bounds; ignored for a negative track, step
        or index, a length below 1 or an index that holds no block. */
    void renewGridComp (int track, int firstStep, int length, int index);
    /** The track whose row holds the point's y, or −1. */
    int findTrkFromMousePos (juce::Point<int>) const;
    /** Mode 0 fills the track with random blocks within the pattern's length, any other mode
        empties it; the pattern is written at once. */
    void trigRndRst (int mode, int track);

    /** Told by a block's hit test: the block under the pointer. */
    void setHoveredBlock (int track, int firstStep, int length);

    // What the window, the tests and the gallery read.
    const std::vector<std::unique_ptr<TrigSeqGridComp>>& getBlocks (int track) const { return blocks[(size_t) track]; }
    const juce::RectangleList<float>& getCells (int track) const { return cells[(size_t) track]; }
    const TrigSeqGridOverlayComp& getDragPreview() const noexcept { return dragPreview; }
    const juce::DrawablePath& getGridLines() const noexcept { return gridLines; }
    const juce::DrawablePath& getRowShading() const noexcept { return rowShading; }
    const juce::DrawablePath& getBeatLines() const noexcept { return beatLines; }
    int getEditMode() const noexcept { return editMode; }

private:
    int currentPattern() const;
    int patternLength() const;
    /** The pointer's cursor: move in a block's middle, stretch near its ends, else normal. */
    void updateBlockCursor();
    juce::Rectangle<float> cellAt (int track, int step) const;
    juce::Rectangle<int> pixelCellAt (int track, int step) const;
    int stepAt (int track, juce::Point<float>) const;
    /** The column under x on track 0's centre line, or −1. */
    int columnAt (float x) const;
    float limitToPointerRange (float x) const;
    /** Deletes every block of the track starting at firstStep. */
    void deleteBlocksStartingAt (int track, int firstStep);
    juce::Rectangle<int> addedBlockBounds (int track, int firstStep, int length) const;
    juce::Rectangle<int> cellBlockBounds (int track, int firstStep, int length) const;
    void showDragPreview (juce::Rectangle<int> bounds);
    void rebuildBackground();

    std::array<juce::RectangleList<float>, numTracks> cells;
    std::array<juce::RectangleList<int>, numTracks> pixelCells;
    juce::RectangleList<float> rowCells;
    juce::DrawablePath gridLines, rowShading, beatLines;
    juce::Range<float> pointerRange;
    Block pending, hovered;
    juce::Rectangle<int> editedBounds;
    TrigSeqGridOverlayComp dragPreview;
    GridConstrainer constrainer;
    int editMode = drawing;
    juce::Point<int> pointer { -1, -1 };
    std::array<std::vector<std::unique_ptr<TrigSeqGridComp>>, numTracks> blocks;
    juce::ComponentDragger dragger;
    juce::ValueTree tree;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqGridPanel)
};
