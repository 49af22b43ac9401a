#include "model/shared/TwodLfoShapeHelper.h"

#include <cmath>

namespace twodFigures
{
using FigurePoint = TwodLfoShapeHelper::FigurePoint;

struct FigureRow
{
    // phi = (amount * amountScale) * phiScale, kept in this order for the single-precision result.
    float amountScale;
    float phiScale;
    TwodLfoShapeHelper::FigureFunction point;
};

constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// Figure 0 turns by 3.14 rather than pi; figure 3 by a whole turn; figure 5 by half the amount.
const FigureRow figures[TwodLfoShapeHelper::numFigures] = {
    { 1.0f, 3.14f, [] (float a, float phi) { return FigurePoint { std::sin (a + phi), std::sin (a + a) }; } },
    { 1.0f, pi,
      [] (float a, float phi) { return FigurePoint { std::pow (std::cos (a + phi), 3.0f), std::pow (std::sin (a - phi), 3.0f) }; } },
    { 1.0f, pi,
      [] (float a, float phi)
      {
          const auto b = -2.000003f * a;
          return FigurePoint { 0.666667f * std::cos (a + phi) + 0.333333f * std::cos (b), 0.666667f * std::sin (a - phi) + 0.333333f * std::sin (b) };
      } },
    { 1.0f, twoPi,
      [] (float a, float phi)
      {
          const auto r = (float) (0.7 * (double) std::cos (a) + (double) 0.3f);
          return FigurePoint { r * std::cos (a + phi), r * std::sin (a - phi) };
      } },
    { 1.0f, pi, [] (float a, float phi) { return FigurePoint { std::cos (a + phi), std::sin (a - phi) }; } },
    { 0.5f, pi,
      [] (float a, float phi)
      {
          return FigurePoint { 0.8f * std::cos (a + phi) - 0.2f * std::cos (4.0f * a), 0.8f * std::sin (a - phi) - 0.2f * std::sin (4.0f * a) };
      } },
};
} // namespace twodFigures

TwodLfoShapeHelper::FigureFunction TwodLfoShapeHelper::figureFunction (int figure) noexcept
{
    return twodFigures::figures[juce::jlimit (0, numFigures - 1, figure)].point;
}

float TwodLfoShapeHelper::shapeAngle (int figure, float amount) noexcept
{
    const auto& row = twodFigures::figures[juce::jlimit (0, numFigures - 1, figure)];
    return (amount * row.amountScale) * row.phiScale;
}

void TwodLfoShapeHelper::createShapePath (juce::Path& path, int figure, juce::Rectangle<float> area, float offset, float amount, float size)
{
    if ((unsigned int) figure >= (unsigned int) numFigures)
        return;

    const auto point = figureFunction (figure);
    const auto phi = shapeAngle (figure, amount);
    const auto width = area.getWidth();
    const auto height = area.getHeight();

    // v grows upwards in the figure and downwards on screen.
    const auto toScreen = [=] (twodFigures::FigurePoint p)
    {
        return juce::Point<float> { offset + width * (p.u * size * 0.5f + 0.5f), offset + height * (1.0f - (p.v * size * 0.5f + 0.5f)) };
    };

    path.startNewSubPath (toScreen (point (0.0f, phi)));

    // The angle steps through a single-precision accumulator, so the last point falls just short
    // of a full turn (t ends near 0.9999993) and the sub-path stays open.
    auto t = 0.01f;
    for (int i = 1; i < pointsPerFigure; ++i)
    {
        path.lineTo (toScreen (point (t * twodFigures::twoPi, phi)));
        t += 0.01f;
    }
}
