/*
 * Moves the dragged preview onto a step cell: clamps the proposed position to the grid, picks a
 * row by its first cell, then a column within that row.
 */
#include "gui/ctrlseq/GridConstrainer.h"

GridConstrainer::~GridConstrainer() = default;

void GridConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&, const juce::Rectangle<int>&,
                                   bool, bool, bool, bool)
{
    if (bounds.getWidth() < 1 || bounds.getHeight() < 1)
        return;

    // Where both limits apply (a preview wider than the grid) the lower one wins.
    const auto x = juce::jmax (gridArea.getX(), juce::jmin (bounds.getX(), gridArea.getRight() - bounds.getWidth()));
    const auto y = juce::jmax (gridArea.getY(), juce::jmin (bounds.getY(), gridArea.getBottom() - bounds.getHeight()));

    for (const auto& row : cells)
    {
        // Cells at y 40 with height 20 have their centre at 50, so their row is taken for y up to
        // 50 and passed over from 51.
        if (row.isEmpty() || row.getRectangle (0).getY() + row.getRectangle (0).getHeight() / 2 < y)
            continue;

        for (const auto& cell : row)
            if (cell.getX() + cell.getWidth() / 2 >= x)
            {
                bounds.setPosition (cell.getPosition());
                return;
            }
        // Lower rows are not tried once a row is chosen; without a matching column the bounds stay
        // as proposed.
        return;
    }
}
