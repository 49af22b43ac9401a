#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** Snaps the grid's drag preview, while a block is moved, to the top-left corner of a step
    cell: the first row and column whose centres are not above and not left of the proposed
    position, kept within the grid. The grid's layout sets its area and cells. [message thread] */
class GridConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    static constexpr int numTracks = 16;

    GridConstrainer() = default;
    ~GridConstrainer() override;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    juce::Rectangle<int> gridArea;
    std::array<juce::RectangleList<int>, numTracks> cells;
};
