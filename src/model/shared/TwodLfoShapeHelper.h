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

    /** A point of a figure: u to the right and v upwards, each within about −1..1. */
    struct FigurePoint
    {
        float u, v;
    };

    /** Computes a figure's point at an angle (radians, one turn per cycle) for a shape angle. */
    using FigureFunction = FigurePoint (*) (float angle, float shapeAngle);

    /** The point function of figure 0..5; an index outside that range is clamped into it.
        [any thread] */
    static FigureFunction figureFunction (int figure) noexcept;

    /** The shape angle φ that a shape amount gives figure 0..5 (clamped into that range): the
        amount times 3.14 for figure 0, times π for figures 1, 2 and 4, times 2π for figure 3
        and times π/2 for figure 5. [any thread] */
    static float shapeAngle (int figure, float amount) noexcept;

    /** Appends one open sub-path of 101 points tracing figure 0..5 (figure-eight, astroid,
        deltoid, limaçon, circle, three-lobed curve); any other index leaves the path unchanged.
        Only the area's width and height are used: points are placed from (offset, offset).
        amount turns the figure's shape angle, size 1 spans the area and 0 shrinks the figure to
        its centre. [any thread] */
    static void createShapePath (juce::Path& path, int figure, juce::Rectangle<float> area, float offset, float amount, float size);
};
