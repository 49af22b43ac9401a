#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The four play orders of the sixteen steps of a 4 x 4 grid (steps numbered row by row from 0):
    a clockwise or counter-clockwise spiral from a top corner inwards. Read by the gate-sequencer
    modulator, its panel and the resonator sequencer.

    One object serves the whole process: reach it through
    juce::SharedResourcePointer<GateSeqDirShapeHelper>, which builds it for the first holder and
    frees it with the last. It never changes once built, so any thread may read it. */
class GateSeqDirShapeHelper
{
public:
    static constexpr int numOrders = 4;
    static constexpr int numSteps = 16;

    using Order = std::array<int, numSteps>;

    /** One play order; an order number outside 0..3 (from a damaged file) reads order 0.
        [any thread] */
    const Order& getOrder (int order) const noexcept
    {
        return orders[(size_t) (juce::isPositiveAndBelow (order, numOrders) ? order : 0)];
    }

    /** The grid step played at position 0..15 of an order; positions outside the range are
        clamped into it. [any thread] */
    int getStep (int order, int position) const noexcept
    {
        return getOrder (order)[(size_t) juce::jlimit (0, numSteps - 1, position)];
    }

private:
    // The play orders, typed once; each object holds its own copy.
    static constexpr std::array<Order, numOrders> orderTable { {
        { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 },  // clockwise from top left
        { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 },  // counter-clockwise from top right
        { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 },  // counter-clockwise from top left
        { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 },  // clockwise from top right
    } };

    std::array<Order, numOrders> orders = orderTable;
};
