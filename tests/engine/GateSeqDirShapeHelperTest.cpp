/*
 * Checks the four step orders of a 4 x 4 gate sequencer, read through a JUCE shared pointer that
 * gives all its holders one instance. The orders are compared with written-out tables, then tested
 * for the property that makes them spirals, and last asked for indices outside the tables.
 */
#include "engine/GateSeqDirShapeHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace gateseqdirtest
{
// The four spirals as the sequencer's documentation lists them.
constexpr int expectedOrders[4][16] = {
    { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 },
    { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 },
    { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 },
    { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 },
};

TEST (GateSeqDirShapeHelper, OrdersAreTheFourSpirals)
{
    const juce::SharedResourcePointer<GateSeqDirShapeHelper> helper;
    for (int order = 0; order < 4; ++order)
        for (int position = 0; position < 16; ++position)
            EXPECT_EQ (helper->getStep (order, position), expectedOrders[order][position]) << order << "/" << position;
}

TEST (GateSeqDirShapeHelper, EachOrderVisitsEveryCellOnceMovingToANeighbour)
{
    // A spiral over a 4 x 4 grid: a permutation of the 16 cells where each move is one cell
    // horizontally or vertically.
    const juce::SharedResourcePointer<GateSeqDirShapeHelper> helper;
    for (int order = 0; order < GateSeqDirShapeHelper::numOrders; ++order)
    {
        auto steps = helper->getOrder (order);
        for (int k = 1; k < 16; ++k)
        {
            const auto a = steps[(size_t) k - 1], b = steps[(size_t) k];
            // Cells are numbered row by row, so a / 4 is the row and a % 4 the column. Going from
            // 3 to 7 gives 1 + 0 = 1; from 3 to 4 it would be 1 + 3 = 4, although the numbers are
            // adjacent.
            EXPECT_EQ (std::abs (a / 4 - b / 4) + std::abs (a % 4 - b % 4), 1) << order << " at " << k;
        }

        // Sorting destroys the visiting order, so it has to follow the neighbour check. It works
        // on a copy, as auto drops any reference.
        std::sort (steps.begin(), steps.end());
        for (int cell = 0; cell < 16; ++cell)
            EXPECT_EQ (steps[(size_t) cell], cell) << order;
    }
}

TEST (GateSeqDirShapeHelper, OutOfRangeOrderAndPositionStayInsideTheTables)
{
    const juce::SharedResourcePointer<GateSeqDirShapeHelper> helper;
    // An order outside 0 to 3 falls back to order 0 on both sides, while a position is held to the
    // nearer end: -3 reads the first step and 99 the last.
    EXPECT_EQ (helper->getOrder (-1), helper->getOrder (0));
    EXPECT_EQ (helper->getOrder (4), helper->getOrder (0));
    EXPECT_EQ (helper->getStep (1, -3), 3);
    EXPECT_EQ (helper->getStep (1, 99), 10);
}
} // namespace gateseqdirtest
