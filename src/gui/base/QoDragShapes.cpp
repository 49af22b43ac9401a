/*
 * Builds three fixed outlines, computing each afresh on every call with no shared state. The arrow
 * turns one arm's points into a single outline, the crosshair gathers overlapping rectangles and a
 * circle and passes them through QoPathGeometry::wound, and the hand joins a table of points.
 */
#include "gui/base/QoDragShapes.h"

#include "gui/laf/QoPathGeometry.h"

namespace QoDragShapes
{
juce::Path moveArrow()
{
    constexpr float centre = 590.0f, halfShaft = 100.0f, halfBase = 300.0f, base = 290.0f, tip = 590.0f, tipRound = 20.0f;

    // One arm (pointing up, relative to the centre), traced clockwise from where its shaft meets
    // the arm before it; the other three are the same turned by quarter turns.
    const juce::Point<float> arm[] = { { -halfShaft, -base }, { -halfBase, -base }, { -tipRound, tipRound - tip },
                                       { tipRound, tipRound - tip }, { halfBase, -base }, { halfShaft, -base },
                                       { halfShaft, -halfShaft } };
    juce::Path path;

    for (int quarter = 0; quarter < 4; ++quarter)
    {
        // The rotation comes first, about the origin the arm is measured from, and the shift to
        // the centre second. In quarter 1 the point (-100, -290) turns to (290, -100) and lands at
        // (880, 490).
        const auto turn = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi * (float) quarter)
                              .translated (centre, centre);
        auto at = [&] (int i) { return arm[i].transformedBy (turn); };

        if (quarter == 0)
            path.startNewSubPath (at (0));
        else
            path.lineTo (at (0));

        path.lineTo (at (1));
        path.lineTo (at (2));
        // The control point is the sharp corner of the arrowhead, so the curve runs between the
        // two points beside it and peaks at -580, ten units short of it.
        path.quadraticTo (juce::Point<float> (0.0f, -tip).transformedBy (turn), at (3));
        path.lineTo (at (4));
        path.lineTo (at (5));
        path.lineTo (at (6));
    }

    // Closing draws the one side still open, from the last arm's inner corner (490, 490) up to the
    // first point (490, 300).
    path.closeSubPath();
    path.setUsingNonZeroWinding (true);
    return path;
}

juce::Path crosshair()
{
    constexpr float size = 512.0f, frame = 379.0f, bar = 37.0f, tickWidth = 39.0f, tickInside = 55.0f, dot = 22.0f;
    // Gives edge 66.5, far 408.5 and mid 256, and below a tick length of 66.5 + 37 + 55 = 158.5.
    constexpr float edge = (size - frame) * 0.5f, far = edge + frame - bar, mid = size * 0.5f;
    constexpr float tickLength = edge + bar + tickInside;

    juce::Path pieces;
    pieces.addRectangle (edge, edge, frame, bar);
    pieces.addRectangle (edge, far, frame, bar);
    pieces.addRectangle (edge, edge, bar, frame);
    pieces.addRectangle (far, edge, bar, frame);
    pieces.addRectangle (mid - tickWidth * 0.5f, 0.0f, tickWidth, tickLength);
    pieces.addRectangle (mid - tickWidth * 0.5f, size - tickLength, tickWidth, tickLength);
    pieces.addRectangle (0.0f, mid - tickWidth * 0.5f, tickLength, tickWidth);
    pieces.addRectangle (size - tickLength, mid - tickWidth * 0.5f, tickLength, tickWidth);
    pieces.addEllipse (mid - dot, mid - dot, 2.0f * dot, 2.0f * dot);

    auto path = QoPathGeometry::wound (pieces, true);
    // The bars overlap at the corners and the ticks cross them; an even-odd fill could turn such
    // overlaps into holes.
    path.setUsingNonZeroWinding (true);
    return path;
}

juce::Path hand()
{
    constexpr float points[][2] = { { 23, 4 }, { 23, 24 }, { 10.02f, 24 }, { 1, 14.83f }, { 2.9f, 13 }, { 8, 15.91f },
                                    { 8, 3 }, { 11, 3 }, { 11, 11 }, { 12, 11 }, { 12, 0 }, { 15, 0 }, { 15, 11 },
                                    { 16, 11 }, { 16, 1 }, { 19, 1 }, { 19, 11 }, { 20, 11 }, { 20, 4 }, { 23, 4 } };
    juce::Path path;
    path.startNewSubPath (points[0][0], points[0][1]);
    for (size_t i = 1; i < std::size (points); ++i)
        path.lineTo (points[i][0], points[i][1]);
    // The table's last point repeats its first, so closing adds no visible edge.
    path.closeSubPath();
    path.setUsingNonZeroWinding (true);
    return path;
}
} // namespace QoDragShapes
