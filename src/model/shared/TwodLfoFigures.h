#pragma once

#include "model/shared/TwodLfoShapeHelper.h"

#include <algorithm>
#include <cmath>

/** The six closed figures of the 2D LFO as inline point functions of the angle a (radians, one
    turn per cycle) and the shape angle phi. The editor's figure table points at them; the
    engine runs them inline through withFigure, once per sample. [any thread] */
namespace twodFigures
{
using FigurePoint = TwodLfoShapeHelper::FigurePoint;

constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

/** Figure-eight. */
struct FigureEight
{
    static FigurePoint at (float a, float phi) noexcept { return { std::sin (a + phi), std::sin (a + a) }; }
};

/** Astroid. */
struct Astroid
{
    static FigurePoint at (float a, float phi) noexcept
    {
        return { std::pow (std::cos (a + phi), 3.0f), std::pow (std::sin (a - phi), 3.0f) };
    }
};

/** Deltoid. */
struct Deltoid
{
    static FigurePoint at (float a, float phi) noexcept
    {
        const auto b = -2.000003f * a;
        return { 0.666667f * std::cos (a + phi) + 0.333333f * std::cos (b), 0.666667f * std::sin (a - phi) + 0.333333f * std::sin (b) };
    }
};

/** Limaçon. */
struct Limacon
{
    static FigurePoint at (float a, float phi) noexcept
    {
        const auto r = (float) (0.7 * (double) std::cos (a) + (double) 0.3f);
        return { r * std::cos (a + phi), r * std::sin (a - phi) };
    }
};

/** Circle. */
struct Circle
{
    static FigurePoint at (float a, float phi) noexcept { return { std::cos (a + phi), std::sin (a - phi) }; }
};

/** Three-lobed curve. */
struct ThreeLobes
{
    static FigurePoint at (float a, float phi) noexcept
    {
        return { 0.8f * std::cos (a + phi) - 0.2f * std::cos (4.0f * a), 0.8f * std::sin (a - phi) - 0.2f * std::sin (4.0f * a) };
    }
};

/** Calls fn with the figure's type (figure 0..5, clamped into that range), so that a loop
    inside fn runs the figure's point function inline. */
template <typename Fn>
void withFigure (int figure, Fn&& fn)
{
    switch (std::clamp (figure, 0, TwodLfoShapeHelper::numFigures - 1))
    {
        case 0: fn (FigureEight {}); break;
        case 1: fn (Astroid {}); break;
        case 2: fn (Deltoid {}); break;
        case 3: fn (Limacon {}); break;
        case 4: fn (Circle {}); break;
        default: fn (ThreeLobes {}); break;
    }
}
} // namespace twodFigures
