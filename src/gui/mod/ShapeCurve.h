#pragma once

#include <vector>

/** The shaper's curve law, shared by the shape editor's drawing and its tests: a segment from
    (x0, y0) to (x1, y1) bends exponentially by a value k in -1..1. */
namespace ShapeCurve
{
/** The bend a segment's curvature c gives: sgn c × (3c² − 2|c|³), with c held to -1..1 (a file's
    |c| a little above 1 would make the bend infinite). */
float shapedCurvature (float c) noexcept;

/** The y of the segment at x (pixels or normalised units alike) for the bend k (held to -1..1):
    linear below |k| 0.001, else exponential towards y1 (k ≥ 0) or away from y0 (k < 0). */
double levelAt (double x0, double y0, double x1, double y1, double k, double x) noexcept;
} // namespace ShapeCurve
