/*
 * Turns mouse gestures on a step grid into gate blocks and mirrors those blocks in a tree node.
 * The layout computes the cells that hit tests, block bounds and background lines share. A press
 * picks the edit mode, a drag shapes the preview, and the release hands the pending steps to
 * addGridComp, which trims, splits or deletes blocks in the way. Loading and random filling pass
 * through the same pending block. Mouse edits reach the tree through a short timer, random filling
 * and clearing directly.
 */
#include "gui/ctrlseq/TrigSeqGridPanel.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/ctrlseq/TrigSeqTexts.h"
#include "model/ctrlseq/CtrlSeqGateText.h"

namespace
{
const juce::Colour gridLineColour (0xff808080);
const juce::Colour rowShadingColour (0xff292929);
const juce::Colour beatLineColour (0xffcccccc);

/** A strip 0.5 px thick along the line moved by offset, as both grids draw their lines. */
void addHairline (juce::Path& path, juce::Point<float> from, juce::Point<float> to, juce::Point<float> offset)
{
    path.addLineSegment ({ from + offset, to + offset }, 0.5f);
}

/** Right-click or Ctrl-click. JUCE's popup test takes Ctrl only on macOS. */
bool isDeleteClick (const juce::ModifierKeys& mods)
{
    return mods.isRightButtonDown() || mods.isCtrlDown();
}
} // namespace

TrigSeqGridPanel::TrigSeqGridPanel()
{
    rowShading.setFill (rowShadingColour);
    gridLines.setFill (gridLineColour);
    beatLines.setFill (beatLineColour);
    addAndMakeVisible (rowShading);
    addAndMakeVisible (gridLines);
    addAndMakeVisible (beatLines);
    random.setSeedRandomly();
}

TrigSeqGridPanel::~TrigSeqGridPanel()
{
    stopTimer (writeTimer);
}

//==============================================================================
void TrigSeqGridPanel::resized()
{
    // The cells sit inside a 1 px margin. At 800 by 322 px, w is 798 and h 320, so a cell is
    // 24.9375 by 20 px.
    const auto w = (float) (juce::jmax (getWidth(), 2) - 2);
    const auto h = (float) (juce::jmax (getHeight(), 2) - 2);
    const auto rh = juce::jmin (h, 0.0625f * h);
    const auto cw = 0.03125f * w;

    juce::RectangleList<float> firstRow;
    auto x = 1.0f;
    for (int step = 0; step < numSteps; ++step)
    {
        // Caps the cell at the width left over, so summed rounding errors can't push the last
        // column past the margin. RectangleList ignores empty rectangles, so a panel without area
        // gets no cells.
        const auto width = juce::jmin (w - (x - 1.0f), cw);
        firstRow.add ({ x, 1.0f, width, rh });
        x += width;
    }

    rowCells.clear();
    for (int t = 0; t < numTracks; ++t)
    {
        auto& row = cells[(size_t) t];
        row = firstRow;
        row.offsetAll (0.0f, (float) t * 0.0625f * h);

        auto& pixels = pixelCells[(size_t) t];
        pixels.clear();
        for (const auto& cell : row)
            pixels.add (cell.toNearestInt());
        if (! row.isEmpty())
            rowCells.add (row.getRectangle (0));
    }

    pointerRange = { cellAt (0, 0).getX(), cellAt (0, numSteps - 1).getRight() };
    constrainer.gridArea = juce::Rectangle<float>::leftTopRightBottom (cellAt (0, 0).getX(), cellAt (0, 0).getY(),
                                                                       cellAt (numTracks - 1, numSteps - 1).getRight(),
                                                                       cellAt (numTracks - 1, numSteps - 1).getBottom())
                               .toNearestInt();
    constrainer.cells = pixelCells;

    rebuildBackground();

    for (auto& track : blocks)
        for (auto& block : track)
            block->setBounds (cellBlockBounds (block->track, block->firstStep, block->length));
}

void TrigSeqGridPanel::rebuildBackground()
{
    const auto w = (float) (juce::jmax (getWidth(), 2) - 2);
    const auto h = (float) (juce::jmax (getHeight(), 2) - 2);
    const auto top = cellAt (0, 0).getY();
    const auto bottom = cellAt (numTracks - 1, 0).getBottom();
    // Half of the 0.5 px thickness, so a strip ends on the cell edge: for an edge at y 21 it
    // covers 20.5 to 21.
    const juce::Point<float> up (0.0f, -0.25f), left (-0.25f, 0.0f);

    juce::Path lines;
    juce::Path frame;
    frame.addRectangle (1.0f, 1.0f, w, h);
    // The frame must come first, because createStrokedPath replaces what its destination holds,
    // while the hairlines are appended.
    juce::PathStrokeType (0.5f).createStrokedPath (lines, frame);
    for (int t = 1; t < numTracks; ++t)
    {
        const auto first = cellAt (t, 0), last = cellAt (t, numSteps - 1);
        addHairline (lines, first.getTopLeft(), { last.getRight(), first.getY() }, up);
    }
    for (int column = 0; column < numSteps - 1; ++column)
    {
        const auto right = cellAt (0, column).getRight();
        addHairline (lines, { right, top }, { right, bottom }, left);
    }

    juce::Path shading;
    for (int t = 1; t < numTracks; t += 2)
        shading.addRectangle (cellAt (t, 0).getUnion (cellAt (t, numSteps - 1)));

    juce::Path beats;
    for (int column = 0; column < numSteps; column += 4)
    {
        const auto x = cellAt (0, column).getX();
        addHairline (beats, { x, top }, { x, bottom }, left);
    }

    gridLines.setPath (lines);
    rowShading.setPath (shading);
    beatLines.setPath (beats);
}

// Gives an empty rectangle for a track or step outside the grid and before the first layout, so
// callers may pass a step of -1.
juce::Rectangle<float> TrigSeqGridPanel::cellAt (int track, int step) const
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return {};
    const auto& row = cells[(size_t) track];
    return juce::isPositiveAndBelow (step, row.getNumRectangles()) ? row.getRectangle (step) : juce::Rectangle<float>();
}

juce::Rectangle<int> TrigSeqGridPanel::pixelCellAt (int track, int step) const
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return {};
    const auto& row = pixelCells[(size_t) track];
    return juce::isPositiveAndBelow (step, row.getNumRectangles()) ? row.getRectangle (step) : juce::Rectangle<int>();
}

// A cell doesn't contain its right and bottom edges, so a point on a shared border belongs to the
// right-hand cell. The point's y must lie in the row too, or the result is -1.
int TrigSeqGridPanel::stepAt (int track, juce::Point<float> p) const
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return -1;
    const auto& row = cells[(size_t) track];
    for (int step = 0; step < row.getNumRectangles(); ++step)
        if (row.getRectangle (step).contains (p))
            return step;
    return -1;
}

int TrigSeqGridPanel::columnAt (float x) const
{
    return stepAt (0, { x, cellAt (0, 0).getCentreY() });
}

float TrigSeqGridPanel::limitToPointerRange (float x) const
{
    return juce::jlimit (pointerRange.getStart(), juce::jmax (pointerRange.getStart(), pointerRange.getEnd()), x);
}

int TrigSeqGridPanel::findTrkFromMousePos (juce::Point<int> p) const
{
    // Row 7 is read directly below, so all the rows must exist. With rows 20 px high from y 1, row
    // 7 ends at 161, and y 161 falls to row 8.
    if (rowCells.getNumRectangles() < numTracks)
        return -1;

    // Row 7's bottom is row 8's top, so it belongs to the lower half.
    const auto y = (float) p.y;
    const auto firstRow = y < rowCells.getRectangle (7).getBottom() ? 0 : 8;
    for (int t = firstRow; t < firstRow + 8; ++t)
    {
        const auto row = rowCells.getRectangle (t);
        if (row.getY() <= y && y < row.getBottom())
            return t;
    }
    return -1;
}

juce::Rectangle<int> TrigSeqGridPanel::cellBlockBounds (int track, int firstStep, int length) const
{
    const auto first = pixelCellAt (track, firstStep), last = pixelCellAt (track, firstStep + length - 1);
    const auto x = juce::jmin (first.getX(), last.getRight());
    return { x, first.getY(), last.getRight() - x, first.getHeight() };
}

juce::Rectangle<int> TrigSeqGridPanel::addedBlockBounds (int track, int firstStep, int length) const
{
    // Inset by 1 px until the next layout gives the exact cell bounds.
    const auto first = cellAt (track, firstStep), last = cellAt (track, firstStep + length - 1);
    const auto x = juce::jmin (first.getX(), last.getRight()) + 1.0f;
    return juce::Rectangle<float> (x, first.getY() + 1.0f, juce::jmax (last.getRight() - first.getX(), 2.0f) - 2.0f,
                                   juce::jmax (first.getHeight(), 2.0f) - 2.0f)
        .toNearestInt();
}

//==============================================================================
void TrigSeqGridPanel::setHoveredBlock (int track, int firstStep, int length)
{
    // Blocks report here during the hit test that precedes the mouse event. The values are copies
    // that outlive the block, and nothing clears them when the pointer moves off it, so
    // updateBlockCursor checks the bounds as well.
    hovered = { track, firstStep, length };
}

void TrigSeqGridPanel::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.getPosition();
    updateBlockCursor();
}

void TrigSeqGridPanel::mouseEnter (const juce::MouseEvent& e)
{
    pointer = e.getPosition();
    updateBlockCursor();
}

void TrigSeqGridPanel::mouseExit (const juce::MouseEvent&)
{
    pointer = { -1, -1 };
    updateBlockCursor();
}

void TrigSeqGridPanel::updateBlockCursor()
{
    auto shape = juce::MouseCursor::NormalCursor;
    if (juce::isPositiveAndBelow (hovered.track, numTracks))
        for (const auto& block : blocks[(size_t) hovered.track])
            if (block->firstStep == hovered.firstStep)
            {
                const auto b = block->getBounds();
                if (b.contains (pointer))
                {
                    // Each stretch zone is 0.27 of the height, 5 px for a 20 px high block; at 10
                    // px wide or less no middle remains. mouseDown must use the same split, or the
                    // cursor would announce the wrong edit.
                    const auto e = (int) (0.27f * (float) b.getHeight());
                    const juce::Rectangle<int> middle (b.getX() + e, b.getY(), juce::jmax (b.getWidth() - 2 * e, 0), b.getHeight());
                    shape = middle.contains (pointer) ? juce::MouseCursor::UpDownLeftRightResizeCursor
                                                       : juce::MouseCursor::LeftRightResizeCursor;
                }
                break;
            }
    setMouseCursor (shape);
}

void TrigSeqGridPanel::showDragPreview (juce::Rectangle<int> bounds)
{
    addAndMakeVisible (dragPreview);
    dragPreview.toFront (false);
    dragPreview.setBounds (bounds);
}

void TrigSeqGridPanel::mouseDown (const juce::MouseEvent& e)
{
    // The early returns below leave this mode with pending empty, so the release then adds
    // nothing.
    editMode = drawing;
    const auto track = findTrkFromMousePos (e.getPosition());
    if (track < 0)
        return;

    const auto step = stepAt (track, e.position);
    TrigSeqGridComp* hit = nullptr;
    for (const auto& block : blocks[(size_t) track])
        if (step >= block->firstStep && step < juce::jmax (block->firstStep, block->firstStep + block->length))
        {
            hit = block.get();
            break;
        }

    const auto deleteClick = isDeleteClick (e.mods);
    if (hit != nullptr)
    {
        if (deleteClick)
        {
            deleteBlocksStartingAt (track, hit->firstStep);
            startTimer (writeTimer, writeDelayMs);
            return;
        }

        const auto b = hit->getBounds();
        if (b.getWidth() < 1 || b.getHeight() < 1)
            return;

        const auto edge = (int) (0.27f * (float) b.getHeight());
        // The preview needs these bounds before the dragger starts, because startDraggingComponent
        // notes where the press lies within the component.
        showDragPreview (b);
        editedBounds = b;
        const juce::Rectangle<int> middle (b.getX() + edge, b.getY(), juce::jmax (b.getWidth() - 2 * edge, 0), b.getHeight());
        if (middle.contains (pointer))
        {
            editMode = moving;
            dragger.startDraggingComponent (&dragPreview, e);
        }
        else
        {
            // The nearer end moves, and a tie goes right: in a block from 100 to 140, a press at
            // 137 is 37 px from the left and 3 px from the right.
            editMode = std::abs (b.getX() - e.x) >= std::abs (b.getRight() - e.x) ? stretchingRight : stretchingLeft;
        }
        return;
    }

    if (deleteClick)
        return;

    showDragPreview (step >= 0 ? cellAt (track, step).toNearestInt() : juce::Rectangle<int>());
    // A click without a drag draws one step; a step of -1 is refused by addGridComp. A valid
    // pending also tells mouseDrag that this gesture draws.
    pending = { track, step, 1 };
}

void TrigSeqGridPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    if (pending.track >= 0 && pending.firstStep >= 0)
    {
        const auto column = columnAt (limitToPointerRange (e.position.x));
        if (column < 0)
            return;

        const auto s = pending.firstStep;
        // The sign carries the direction: from step 5, column 8 gives 4 for steps 5 to 8, and
        // column 3 gives -3 for steps 3 to 5.
        pending.length = column >= s ? column - s + 1 : column - s - 1;
        const auto leftCell = cellAt (pending.track, juce::jmin (s, column));
        const auto rightCell = cellAt (pending.track, juce::jmax (s, column));
        const auto x = juce::jmin (leftCell.getX(), rightCell.getRight());
        const auto bounds = juce::Rectangle<float> (x, leftCell.getY(), juce::jmax (rightCell.getRight() - x, 0.0f),
                                                    leftCell.getHeight())
                                .toNearestInt();
        if (bounds != dragPreview.getBounds())
            dragPreview.setBounds (bounds);
        return;
    }

    if (editMode == moving)
    {
        dragger.dragComponent (&dragPreview, e, &constrainer);
        return;
    }

    if (editMode == stretchingLeft || editMode == stretchingRight)
    {
        const auto x = limitToPointerRange (e.position.x);
        const auto column = columnAt (x);
        const auto columnCell = pixelCellAt (0, column);
        const auto& b = editedBounds;

        int from = 0, to = 0;
        // Left of the block its right end stays fixed, and right of the block its left end,
        // whichever end was grabbed. Only inside the block does the mode decide.
        if (x < (float) b.getX())
            from = columnCell.getX(), to = b.getRight();
        else if (x > (float) b.getRight() || editMode == stretchingRight)
            from = b.getX(), to = columnCell.getRight();
        else
            from = columnCell.getX(), to = b.getRight();

        dragPreview.setBounds (juce::jmin (from, to), b.getY(), std::abs (to - from), b.getHeight());
    }
}

void TrigSeqGridPanel::mouseUp (const juce::MouseEvent& e)
{
    // The preview leaves the grid but keeps its bounds, which the branches below still read.
    removeChildComponent (&dragPreview);

    if (editMode == drawing)
    {
        addGridComp();
    }
    else if (editMode == moving)
    {
        const auto preview = dragPreview.getBounds().toFloat();
        // Probes just inside the left edge because pixel bounds are rounded: a preview at 100 may
        // stand for a cell starting at 100.4, and 101.5 cut to 101 lies inside it.
        const juce::Point<int> p ((int) (preview.getX() + 1.5f), (int) (preview.getY() + preview.getHeight() / 2.0f));
        const auto track = findTrkFromMousePos (p);
        const auto step = stepAt (track, p.toFloat());
        if (track >= 0 && step >= 0)
        {
            pending = { track, step, hovered.length };
            // The old block goes before the new one is added, or it would count as a block in the
            // way. A drop outside the cells skips this and leaves the block in place.
            deleteBlocksStartingAt (hovered.track, hovered.firstStep);
            addGridComp();
        }
    }
    else
    {
        // Staying 1 px inside the range lets a release beyond either side still find the first or
        // last column. The y comes from the preview, so the pointer's height doesn't matter.
        const auto x = (int) juce::jlimit (pointerRange.getStart() + 1.0f,
                                           juce::jmax (pointerRange.getStart() + 1.0f, pointerRange.getEnd() - 1.0f), e.position.x);
        const auto y = (int) dragPreview.getBounds().toFloat().getCentreY();
        const auto column = stepAt (hovered.track, juce::Point<int> (x, y).toFloat());
        const auto s0 = hovered.firstStep, l0 = hovered.length;

        // Take a block on steps 8 to 11. Column 13 gives length 6 from step 8. A left stretch to
        // column 10 gives first 10 and length 8 - 10 + 4 = 2. Column 5 first gives length -2,
        // which the second test turns into length 7 from step 5.
        auto first = s0, length = column - s0 + 1;
        if (editedBounds.contains (x, y) && dragPreview.getX() < x && editMode == stretchingLeft)
            first = column, length = s0 - column + l0;
        if (length < 1)
            first = column, length = s0 - column + l0;

        // With no column under the point, first is -1 by now and the block stays unchanged.
        if (hovered.track >= 0 && first >= 0 && length >= 1)
        {
            pending = { hovered.track, first, length };
            deleteBlocksStartingAt (hovered.track, s0);
            addGridComp();
        }
    }

    // Reset only after addGridComp, which picks its overlap rules by the mode.
    editMode = drawing;
    startTimer (writeTimer, writeDelayMs);
}

//==============================================================================
void TrigSeqGridPanel::deleteBlocksStartingAt (int track, int firstStep)
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    auto& list = blocks[(size_t) track];
    for (auto it = list.begin(); it != list.end();)
    {
        if ((*it)->firstStep == firstStep)
        {
            removeChildComponent (it->get());
            // The list owns the block, so this destroys it and shifts the later ones down; indexes
            // into the list don't survive the call.
            it = list.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

void TrigSeqGridPanel::renewGridComp (int track, int firstStep, int length, int index)
{
    if (! juce::isPositiveAndBelow (track, numTracks) || firstStep < 0 || length < 1 || index < 0)
        return;

    auto& list = blocks[(size_t) track];
    if (index >= (int) list.size() || list[(size_t) index] == nullptr)
        return;

    auto& block = *list[(size_t) index];
    block.track = track;
    block.firstStep = firstStep;
    block.length = length;
    block.setBounds (addedBlockBounds (track, firstStep, length));
}

void TrigSeqGridPanel::addGridComp()
{
    // Emptied before the checks, so no early return leaves a block behind that would make the next
    // drag count as drawing.
    const auto p = std::exchange (pending, Block {});
    if (! juce::isPositiveAndBelow (p.track, numTracks) || p.firstStep < 0 || p.length == 0)
        return;

    // Blocks stay within the grid's steps: what lies outside is cut off.
    const auto lo = juce::jmax (0, p.length >= 1 ? p.firstStep : p.firstStep + p.length + 1);
    const auto hi = juce::jmin (numSteps, p.length >= 1 ? p.firstStep + p.length : p.firstStep + 1);
    if (hi <= lo)
        return;

    auto& list = blocks[(size_t) p.track];
    const auto endOf = [] (const TrigSeqGridComp& b) { return juce::jmax (b.firstStep, b.firstStep + b.length); };

    // Drawing over steps that one block already covers changes nothing. A moved or stretched block
    // was deleted beforehand, so it must be added again in any case.
    if (editMode == drawing)
        for (const auto& b : list)
            if (b->firstStep <= lo && endOf (*b) >= hi)
                return;

    struct Cut { int index, firstStep, length; };
    std::vector<Cut> cuts;
    std::vector<int> deletions;
    std::vector<Block> splits;

    // The loop only collects changes, so the indexes stay valid. A block that ends at lo or starts
    // at hi merely touches the range and is left alone.
    for (int i = 0; i < (int) list.size(); ++i)
    {
        const auto& b = *list[(size_t) i];
        const auto start = b.firstStep, end = endOf (b);
        if (! (start < hi && lo < end))
            continue;

        // Only this mode splits. Two steps dropped on step 6 of a block on 4 to 11 give lo 6 and
        // hi 8: the old block keeps 4 and 5, and a split adds 8 to 11.
        if (editMode == moving)
        {
            if (start < p.firstStep)
            {
                cuts.push_back ({ i, start, lo - start });
                if (end > hi)
                    splits.push_back ({ p.track, hi, end - hi });
            }
            else if (end > hi)
                cuts.push_back ({ i, hi, end - hi });
            else
                deletions.push_back (start);
        }
        else if (start > p.firstStep)
        {
            // Drawing steps 4 to 9 gives hi 10: a block on 8 to 11 keeps 10 and 11, and one on 6
            // and 7 goes. In the next branch, one on 2 to 5 keeps 2 and 3.
            if (end > hi)
                cuts.push_back ({ i, hi, end - hi });
            else
                deletions.push_back (start);
        }
        else if (start < lo)
        {
            cuts.push_back ({ i, start, lo - start });
        }
        else if (end <= hi)
        {
            deletions.push_back (start);
        }
    }

    // Cuts go by index, so they must run before deletions shift the list. Deletions go by first
    // step and can't catch a cut block, which now starts before lo or at hi.
    for (const auto& cut : cuts)
        renewGridComp (p.track, cut.firstStep, cut.length, cut.index);
    for (const auto start : deletions)
        deleteBlocksStartingAt (p.track, start);

    const auto append = [this, &list] (int track, int firstStep, int length)
    {
        auto block = std::make_unique<TrigSeqGridComp> (track, firstStep, length, *this);
        block->setBounds (addedBlockBounds (track, firstStep, length));
        addAndMakeVisible (*block);
        list.push_back (std::move (block));
    };
    for (const auto& split : splits)
        append (split.track, split.firstStep, split.length);
    append (p.track, lo, hi - lo);
}

//==============================================================================
int TrigSeqGridPanel::currentPattern() const
{
    if (auto* window = findParentComponentOfClass<TrigSeqAdvPanel>())
        return window->getPatternSelector().getPatternIndex();
    return 0;
}

int TrigSeqGridPanel::patternLength() const
{
    // The Size value counts from 0, so 15 means 16 steps.
    if (auto* window = findParentComponentOfClass<TrigSeqAdvPanel>())
        return (int) window->getClockControls().size.getValue() + 1;
    return numSteps;
}

void TrigSeqGridPanel::setTree (juce::ValueTree trigseq)
{
    // A ValueTree refers to shared data, so later writes reach the caller's tree too. Outside its
    // window, the grid looks up pattern index 0.
    tree = trigseq;
    if (tree.getChildWithName (TrigSeqTexts::gridNodeName (currentPattern())).isValid())
        loadGridStateFromTree();
}

void TrigSeqGridPanel::loadGridStateFromTree()
{
    // Old blocks go first, or they would swallow or be cut by the loaded ones. A pattern without a
    // node ends up empty.
    for (auto& list : blocks)
    {
        for (auto& block : list)
            removeChildComponent (block.get());
        list.clear();
    }

    const auto node = tree.getChildWithName (TrigSeqTexts::gridNodeName (currentPattern()));
    for (int i = 0; i < node.getNumProperties(); ++i)
        if (const auto stored = CtrlSeqGateText::parse (node[node.getPropertyName (i)].toString()))
        {
            // What the sequencer plays, within the grid's steps: a negative length is no block.
            const auto steps = stored->steps.getIntersectionWith ({ 0, numSteps });
            if (steps.isEmpty())
                continue;
            pending = { stored->track, steps.getStart(), steps.getLength() };
            addGridComp();
        }
}

void TrigSeqGridPanel::updateGridData()
{
    if (! tree.isValid())
        return;

    const auto name = TrigSeqTexts::gridNodeName (currentPattern());
    auto node = tree.getChildWithName (name);
    if (! node.isValid())
    {
        node = juce::ValueTree (name);
        tree.appendChild (node, nullptr);
    }

    // Without this, a pattern with fewer blocks than before would keep surplus entries, and the
    // next load would bring them back.
    node.removeAllProperties (nullptr);
    // Runs on across the tracks, so each block gets its own name. Track 2, first step 8 and length
    // 4 are stored as 2_8_4.
    int counter = 1;
    for (const auto& list : blocks)
        for (const auto& b : list)
            node.setProperty ("G_" + juce::String (counter++),
                              juce::String (b->track) + "_" + juce::String (b->firstStep) + "_" + juce::String (b->length), nullptr);
}

void TrigSeqGridPanel::timerCallback (int timerId)
{
    if (timerId != writeTimer)
        return;
    // A MultiTimer repeats until stopped, so this makes each start write once.
    stopTimer (writeTimer);
    updateGridData();
}

void TrigSeqGridPanel::trigRndRst (int mode, int track)
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    for (auto& block : blocks[(size_t) track])
        removeChildComponent (block.get());
    blocks[(size_t) track].clear();

    if (mode == 0)
    {
        random.setSeedRandomly();
        const auto n = patternLength();
        std::vector<Block> chunks;
        auto gated = false;
        for (int s = 0; s < n;)
        {
            const auto base = gated ? 0.88 : 0.6;
            // A gate needs r at or above the threshold. On step 4 after silence that is 0.6 - 0.2
            // = 0.4, a 60 percent chance; on step 5 after a gate it is 0.88, only 12 percent.
            const auto threshold = s % 4 == 0 ? juce::jmax (base - 0.2, 0.0) : s % 2 == 0 ? juce::jmax (base - 0.1, 0.0) : base;
            const auto r = random.nextFloat();
            const auto k = random.nextInt (4);
            // Silent stretches use this length too. The pattern's end cuts it: with 16 steps, s 14
            // and k 3 give 2.
            const auto length = juce::jlimit (1, 4, juce::jmin (k + 1, n - s));
            gated = threshold <= (double) r;
            if (gated)
                chunks.push_back ({ track, s, length });
            s += length;
        }
        for (const auto& chunk : chunks)
        {
            pending = chunk;
            addGridComp();
        }
    }

    // Runs for any mode, so a cleared track is stored as well; the other tracks are rewritten with
    // it.
    updateGridData();
}
