#pragma once

#include <juce_graphics/juce_graphics.h>

/** Traces the six closed figures of the 2D LFO as polylines for the editor: the display draws a
    unit's current figure, the figure selector one icon per figure. Stateless; it touches only the
    path it is given, so it may run on any thread on a path the caller owns. */
class TwodLfoShapeHelper
{
public:
    static constexpr int numFigures = 6;
    static constexpr int pointsPerFigure = 101;

    /** Appends one open sub-path of 101 points tracing figure 0..5 (figure-eight, astroid,
        deltoid, limaçon, circle, three-lobed curve); any other index leaves the path unchanged.
        Only the area's width and height are used: points are placed from (offset, offset).
        amount turns the figure's shape angle, size 1 spans the area and 0 shrinks the figure to
        its centre. [any thread] */
    static void createShapePath (juce::Path& path, int figure, juce::Rectangle<float> area, float offset, float amount, float size);
};
