/*
 * Holds the arithmetic that bends a curve segment, free of any state.
 */
#include "gui/mod/ShapeCurve.h"

#include <algorithm>
#include <cmath>

namespace ShapeCurve
{
float shapedCurvature (float c) noexcept
{
    const auto a = std::abs (std::clamp (c, -1.0f, 1.0f));
    // Flattens small curvatures and leaves 0, 0.5 and 1 as they are: 0.25 becomes 0.156.
    const auto k = 3.0f * a * a - 2.0f * a * a * a;
    return c < 0.0f ? -k : k;
}

double levelAt (double x0, double y0, double x1, double y1, double k, double x) noexcept
{
    k = std::clamp (k, -1.0, 1.0);
    const auto w = std::max (x1 - x0, 1.0e-9);
    const auto dy = y1 - y0;
    if (std::abs (k) < 0.001)
        return y0 + (x - x0) / w * dy;

    // Holding |k| to 1 keeps p at about 0.98 or less, so 1 - p stays above 0.
    const auto p = 0.91 * std::pow (1.2 * (std::abs (k) + 1.0e-20), 0.41);
    const auto a = p / (1.0 - p);
    const auto norm = std::exp (a) - 1.0;
    if (k >= 0.0)
        return y0 + dy * (std::exp (a * (x - x0) / w) - 1.0) / norm;
    return y1 - dy * (std::exp (a * (x1 - x) / w) - 1.0) / norm;
}
} // namespace ShapeCurve
