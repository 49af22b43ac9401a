#include "model/shared/TwodLfoShapeHelper.h"

#include "model/shared/TwodLfoFigures.h"

namespace twodFigures
{
struct FigureRow
{
    // phi = (amount * amountScale) * phiScale, kept in this order for the single-precision result.
    float amountScale;
    float phiScale;
    TwodLfoShapeHelper::FigureFunction point;
};

// Figure 0 turns by 3.14 rather than pi; figure 3 by a whole turn; figure 5 by half the amount.
const FigureRow figures[TwodLfoShapeHelper::numFigures] = {
    { 1.0f, 3.14f, &FigureEight::at }, { 1.0f, pi, &Astroid::at },    { 1.0f, pi, &Deltoid::at },
    { 1.0f, twoPi, &Limacon::at },     { 1.0f, pi, &Circle::at },     { 0.5f, pi, &ThreeLobes::at },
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
