#include "gui/laf/QoDrawnIcons.h"

#include <cmath>
#include <initializer_list>

#include "gui/laf/QoPathGeometry.h"

namespace QoDrawnIcons
{
namespace
{
using Point = juce::Point<float>;
using QoPathGeometry::addArc;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float halfPi = juce::MathConstants<float>::halfPi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

juce::Path polyline (std::initializer_list<Point> points, bool closed = false)
{
    juce::Path path;
    bool first = true;
    for (auto point : points)
    {
        first ? path.startNewSubPath (point) : path.lineTo (point);
        first = false;
    }
    if (closed)
        path.closeSubPath();
    return path;
}

juce::Path polygon (std::initializer_list<Point> points)
{
    return polyline (points, true);
}

juce::Path stroked (const juce::Path& line, float thickness, juce::PathStrokeType::JointStyle joint,
                    juce::PathStrokeType::EndCapStyle cap)
{
    juce::Path outline;
    juce::PathStrokeType (thickness, joint, cap).createStrokedPath (outline, line);
    return outline;
}

juce::Path mirroredLeftRight (juce::Path path, float width)
{
    path.applyTransform (juce::AffineTransform (-1.0f, 0.0f, width, 0.0f, 1.0f, 0.0f));
    return path;
}

// An arrowhead whose tip lies `length` beyond `base` in `direction`, its base 2 x halfWidth wide.
juce::Path arrowHead (Point base, Point direction, float length, float halfWidth)
{
    const Point normal (-direction.y, direction.x);
    return polygon ({ base + direction * length, base + normal * halfWidth, base - normal * halfWidth });
}

// Polylines given as fractions of a 100-unit box, each sub-path's corners rounded at radius 16.
juce::Path responseCurve (std::initializer_list<std::initializer_list<Point>> subPaths)
{
    juce::Path path;
    for (const auto& points : subPaths)
    {
        bool first = true;
        for (auto fraction : points)
        {
            const Point point (fraction.x * 100.0f, fraction.y * 100.0f);
            first ? path.startNewSubPath (point) : path.lineTo (point);
            first = false;
        }
    }
    return path.createPathWithRoundedCorners (16.0f);
}
} // namespace

juce::Path triangleDown() { return polygon ({ { 0, 0 }, { 24, 0 }, { 12, 12 } }); }
juce::Path triangleUp()   { return polygon ({ { 0, 12 }, { 24, 12 }, { 12, 0 } }); }

juce::Path info()
{
    // The disc runs clockwise; the dot and the stem run against it. Only the stem is closed.
    juce::Path path;
    addArc (path, { 462.0f, 461.5f }, 462.0f, 461.5f, -halfPi, 3.0f * halfPi, true);
    addArc (path, { 522.0f, 250.0f }, 64.0f, 64.0f, 3.0f * halfPi, -halfPi, true);
    path.addPath (polygon ({ { 478, 372 }, { 402, 712 }, { 497, 712 }, { 573, 372 } }));
    return path;
}

juce::Path duck()
{
    // The contour, facing left: beak, head, neck, breast, belly, tail and back.
    const auto contour = polygon ({ { 0, 175 }, { 70, 200 }, { 110, 230 }, { 125, 270 }, { 55, 345 },
                                    { 80, 440 }, { 230, 490 }, { 420, 470 }, { 500, 380 }, { 520, 250 },
                                    { 460, 300 }, { 330, 285 }, { 265, 250 }, { 255, 120 }, { 170, 10 },
                                    { 100, 40 }, { 75, 140 } })
                             .createPathWithRoundedCorners (60.0f);

    // Stroking the closed contour gives its outer and inner outline, wound against each other.
    auto path = QoPathGeometry::withOuterClockwise (stroked (contour, 36.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    addArc (path, { 168.0f, 110.0f }, 24.0f, 24.0f, 0.0f, twoPi, true);
    path.closeSubPath();
    return QoPathGeometry::placedIn (path, { -1.279f, 13.708f, 515.437f, 484.582f });
}

juce::Path modTarget()
{
    juce::Path path;
    path.startNewSubPath (600.0f, 0.0f);
    path.cubicTo (268.629f, 0.0f, 0.0f, 268.629f, 0.0f, 600.0f);
    path.cubicTo (0.0f, 931.371f, 268.629f, 1200.0f, 600.0f, 1200.0f);
    path.cubicTo (931.371f, 1200.0f, 1200.0f, 931.371f, 1200.0f, 600.0f);
    path.cubicTo (1200.0f, 268.629f, 931.371f, 0.0f, 600.0f, 0.0f);
    path.closeSubPath();

    const Point plus[] = { { 504.199f, 261.841f }, { 695.801f, 261.841f }, { 695.801f, 504.199f },
                           { 938.159f, 504.199f }, { 938.159f, 695.801f }, { 695.801f, 695.801f },
                           { 695.801f, 938.159f }, { 504.199f, 938.159f }, { 504.199f, 695.801f },
                           { 261.841f, 695.801f }, { 261.841f, 504.199f }, { 504.199f, 504.199f } };
    path.startNewSubPath (plus[0]);
    for (size_t i = 1; i < std::size (plus); ++i)
        path.lineTo (plus[i]);
    path.lineTo (plus[0]);
    path.closeSubPath();
    return path;
}

juce::Path metronome()
{
    // The body's frame round its window, the pendulum swung out to the left across the frame,
    // its weight, the base band and two feet; joined into one outline.
    const auto frame = QoPathGeometry::withOuterClockwise (
        stroked (polygon ({ { 27, 2 }, { 37, 2 }, { 47, 55 }, { 17, 55 } }), 4.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    juce::Path solid = stroked (polyline ({ { 32, 51 }, { 15.5f, 10 } }), 3.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    juce::Path weight;
    weight.addRectangle (-4.5f, -2.5f, 9.0f, 5.0f);
    weight.applyTransform (juce::AffineTransform::rotation (std::atan2 (41.0f, 16.5f) - halfPi).translated (23.5f, 30.0f));
    solid.addPath (weight);
    solid.addRectangle (14.0f, 54.0f, 36.0f, 6.0f);
    solid.addRectangle (16.0f, 60.0f, 5.0f, 4.0f);
    solid.addRectangle (43.0f, 60.0f, 5.0f, 4.0f);

    auto pieces = frame;
    pieces.addPath (QoPathGeometry::wound (solid, true));
    return QoPathGeometry::placedIn (QoPathGeometry::joinedIntoOneOutline (pieces), { 13.858f, 0.0f, 36.142f, 64.0f });
}

juce::Path menuBars()
{
    juce::Path path;
    for (auto y : { 0.0f, 200.0f, 400.0f })
        path.addRoundedRectangle (0.0f, y, 700.0f, 100.0f, 50.0f);
    return path;
}

juce::Path chevronLeft()
{
    const auto line = polyline ({ { 300, 45 }, { 60, 291 }, { 300, 537 } });
    return QoPathGeometry::placedIn (stroked (line, 90.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded),
                                     { 0.0f, 0.0f, 347.333f, 582.0f });
}

juce::Path chevronRight()
{
    return QoPathGeometry::placedIn (mirroredLeftRight (chevronLeft(), 0.0f), { 0.0f, 0.0f, 346.0f, 582.0f });
}

juce::Path rotationArrow()
{
    // Ring of radii 6 and 8 from its tail (41 degrees below the horizontal, right) clockwise round
    // to 45 degrees above it, where its end lies on the long side of the right-angled arrowhead.
    const Point centre (8.105f, 8.646f);
    const auto tail = juce::degreesToRadians (41.0f);
    const auto head = juce::degreesToRadians (315.0f);

    juce::Path path;
    addArc (path, centre, 8.0f, 8.0f, tail, head, true);
    path.lineTo (16.105f, 0.646f);
    path.lineTo (16.105f, 6.646f);
    path.lineTo (10.105f, 6.646f);
    addArc (path, centre, 6.0f, 6.0f, head, tail, false);
    path.closeSubPath();
    return path;
}

juce::Path plug (bool pluggedIn)
{
    // A cable into a plug whose prongs reach into (or stop short of) a socket with its own cable.
    const float shift = pluggedIn ? 0.0f : -60.0f;
    juce::Path solid;
    solid.addRectangle (0.0f, 236.0f, 110.0f + shift, 40.0f);
    solid.addRoundedRectangle (100.0f + shift, 196.0f, 120.0f, 120.0f, 20.0f);
    solid.addRectangle (220.0f + shift, 214.0f, 70.0f, 24.0f);
    solid.addRectangle (220.0f + shift, 274.0f, 70.0f, 24.0f);
    solid.addRoundedRectangle (260.0f, 170.0f, 140.0f, 172.0f, 24.0f);
    solid.addRectangle (400.0f, 236.0f, 112.0f, 40.0f);

    const auto bounds = pluggedIn ? juce::Rectangle<float> (0.0f, 169.722f, 512.0f, 172.557f)
                                  : juce::Rectangle<float> (0.0f, 99.641f, 512.0f, 158.025f);
    return QoPathGeometry::placedIn (QoPathGeometry::wound (solid, true), bounds);
}

juce::Path pingPong()
{
    juce::Path solid;
    solid.addEllipse (95.0f, 20.0f, 190.0f, 190.0f);

    juce::Path handle;
    handle.addRoundedRectangle (-16.0f, -20.0f, 32.0f, 150.0f, 14.0f);
    handle.applyTransform (juce::AffineTransform::rotation (pi / 4.0f).translated (123.0f, 182.0f));
    solid.addPath (handle);
    solid.addEllipse (2.0f, 2.0f, 60.0f, 60.0f);

    return QoPathGeometry::placedIn (QoPathGeometry::wound (solid, true), { -0.98f, 2.295f, 297.98f, 292.41f });
}

juce::Path rewind()
{
    const Point centre (256.0f, 256.0f);
    juce::Path path;
    addArc (path, centre, 256.0f, 256.0f, -halfPi, 3.0f * halfPi, true);
    path.closeSubPath();
    addArc (path, centre, 210.05f, 210.05f, 3.0f * halfPi, -halfPi, true);
    path.closeSubPath();
    path.addPath (polygon ({ { 136, 256 }, { 256, 166 }, { 256, 346 } }));
    // The second triangle carries a zero-area spur down to (331, 541.052) from its lower side,
    // which reaches below the ring and so moves the ring up when the icon is fitted by its bounds.
    path.addPath (polygon ({ { 256, 256 }, { 376, 166 }, { 376, 346 }, { 331, 312.25f }, { 331, 541.052f }, { 331, 312.25f } }));
    return path;
}

juce::Path repeat()
{
    const Point centre (256.0f, 256.0f);
    const float radius = 150.0f;
    juce::Path solid;

    // Each arc runs towards decreasing angles, its head at the far end: the upper one over the
    // top to the left, the lower one under the bottom to the right.
    for (auto [from, to] : { std::pair { -0.06f * pi, -0.83f * pi }, std::pair { 0.94f * pi, 0.17f * pi } })
    {
        juce::Path arc;
        addArc (arc, centre, radius, radius, from, to, true);
        solid.addPath (stroked (arc, 56.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

        const Point end (centre.x + radius * std::cos (to), centre.y + radius * std::sin (to));
        solid.addPath (arrowHead (end, { std::sin (to), -std::cos (to) }, 70.0f, 62.0f));
    }

    return QoPathGeometry::placedIn (QoPathGeometry::wound (solid, true), { -0.016f, 64.648f, 512.033f, 382.704f });
}

juce::Path trigger()
{
    juce::Path solid = stroked (polyline ({ { 18, 0 }, { 18, 494 }, { 512, 494 } }), 36.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    juce::Path envelope;
    envelope.startNewSubPath (90.0f, 494.0f);
    envelope.lineTo (140.0f, 40.0f);
    envelope.cubicTo (170.0f, 200.0f, 200.0f, 290.0f, 260.0f, 320.0f);
    envelope.cubicTo (330.0f, 350.0f, 400.0f, 430.0f, 470.0f, 494.0f);
    envelope.closeSubPath();
    solid.addPath (envelope);

    return QoPathGeometry::placedIn (QoPathGeometry::wound (solid, true), { 0.0f, 0.51f, 512.0f, 510.98f });
}

juce::Path undo()
{
    // The band's outer curve from its right foot over the top to the arrowhead's base, the
    // arrowhead down to its tip at (2, 6), and the inner curve back.
    juce::Path path;
    path.startNewSubPath (8.0f, 6.0f);
    path.cubicTo (8.0f, 0.0f, 1.0f, 0.0f, 1.0f, 3.5f);
    path.lineTo (0.0f, 3.5f);
    path.lineTo (2.0f, 6.0f);
    path.lineTo (4.0f, 3.5f);
    path.lineTo (3.0f, 3.5f);
    path.cubicTo (3.0f, 1.8f, 6.8f, 1.8f, 6.8f, 6.0f);
    path.closeSubPath();
    return path;
}

juce::Path redo()
{
    return mirroredLeftRight (undo(), 8.0f);
}

juce::Path power()
{
    // A ring round (256, 268.59) with round-ended tips either side of a gap at the top, and a
    // round-ended bar from the top edge down to the ring's centre.
    const Point centre (256.0f, 268.59f);
    const float outer = 243.41f, inner = 160.0f;
    const float middle = (outer + inner) * 0.5f, tipRadius = (outer - inner) * 0.5f;
    const auto gapStart = -halfPi + juce::degreesToRadians (38.0f);
    const auto gapEnd = 3.0f * halfPi - juce::degreesToRadians (38.0f);
    const auto tipCentre = [&] (float angle) { return centre + Point (std::cos (angle), std::sin (angle)) * middle; };

    juce::Path path;
    addArc (path, centre, outer, outer, gapStart, gapEnd, true);
    addArc (path, tipCentre (gapEnd), tipRadius, tipRadius, gapEnd, gapEnd + pi, false);
    addArc (path, centre, inner, inner, gapEnd, gapStart, false);
    addArc (path, tipCentre (gapStart), tipRadius, tipRadius, gapStart + pi, gapStart + twoPi, false);
    path.closeSubPath();

    path.addRoundedRectangle (216.0f, 0.0f, 80.0f, centre.y, 40.0f);
    return path;
}

juce::Path panelShow()
{
    return polygon ({ { 0, 0 }, { 1024, 0 }, { 512, 576 } }).createPathWithRoundedCorners (60.0f);
}

juce::Path panelHide()
{
    return polygon ({ { 0, 0 }, { 576, 512 }, { 0, 1024 } }).createPathWithRoundedCorners (60.0f);
}

juce::Path modNodes()
{
    // Nodes a and b on the left, each joined to c by a bar; traced clockwise as the outline of
    // their union: round a, along bar a-c, round c's outside, along bar c-b, round b, back along
    // that bar, round the short arc of c between the bars, and back along bar c-a.
    const float radius = 11.75f, barHalfWidth = 4.5f;
    const Point a (11.75f, 11.75f), b (11.75f, 70.5f), c (58.18f, 41.12f);
    const auto ac = std::atan2 (c.y - a.y, c.x - a.x), ca = ac + pi;
    const auto bc = std::atan2 (c.y - b.y, c.x - b.x), cb = bc + pi;
    const auto spread = std::asin (barHalfWidth / radius); // half the angle a bar's end takes on a node

    juce::Path path;
    addArc (path, a, radius, radius, ac + spread, ac - spread + twoPi, true);
    addArc (path, c, radius, radius, ca + spread, cb - spread + twoPi, false);
    addArc (path, b, radius, radius, bc + spread, bc - spread + twoPi, false);
    addArc (path, c, radius, radius, cb + spread, ca - spread, false);
    path.closeSubPath();
    return path;
}

juce::Path deleteTag()
{
    // The tag, clockwise: its point at the middle of the left side, rounded corners on the right.
    auto path = polyline ({ { 5.1f, 20.0f }, { 13.1f, 7.7f }, { 33.3f, 7.7f } });
    path.quadraticTo (35.8f, 7.7f, 35.8f, 10.2f);
    path.lineTo (35.8f, 29.8f);
    path.quadraticTo (35.8f, 32.3f, 33.3f, 32.3f);
    path.lineTo (13.1f, 32.3f);
    path.closeSubPath();

    // The cross, traced clockwise arm by arm (from the inner corner before an arm, out along one
    // edge, round its end, back along the other edge), then reversed to cut it out of the tag.
    const Point centre (23.4f, 20.0f);
    const float reach = 5.7f, halfWidth = 1.25f;
    juce::Path cross;
    for (int arm = 0; arm < 4; ++arm)
    {
        const auto angle = pi / 4.0f + halfPi * (float) arm;
        const Point along (std::cos (angle), std::sin (angle));
        const Point side (-along.y, along.x); // a quarter turn clockwise
        const auto innerCorner = centre + (along - side) * halfWidth;
        arm == 0 ? cross.startNewSubPath (innerCorner) : cross.lineTo (innerCorner);
        addArc (cross, centre + along * (reach - halfWidth), halfWidth, halfWidth, angle - halfPi, angle + halfPi, false);
    }
    cross.closeSubPath();

    path.addPath (QoPathGeometry::reversed (cross));
    return path;
}

juce::Path stepShape (int index)
{
    juce::Path figure;
    if (index <= 0)
    {
        figure.addRectangle (0.0f, 48.5f, 100.0f, 3.0f);
        return figure;
    }

    const bool falls = index <= 3;
    figure.startNewSubPath (0.0f, falls ? 0.0f : 100.0f);
    const Point end (100.0f, falls ? 100.0f : 0.0f);
    switch (index)
    {
        case 2:  figure.quadraticTo ({ 0.0f, 80.0f }, end); break;
        case 3:  figure.quadraticTo ({ 100.0f, 20.0f }, end); break;
        case 5:  figure.quadraticTo ({ 100.0f, 80.0f }, end); break;
        case 6:  figure.quadraticTo ({ 0.0f, 20.0f }, end); break;
        default: figure.lineTo (end); break;
    }
    return stroked (figure, 3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

juce::Path lowPass()   { return responseCurve ({ { { 0.0f, 0.2f }, { 0.7f, 0.2f }, { 1.0f, 1.0f } } }); }
juce::Path bandPass()  { return responseCurve ({ { { 0.0f, 1.0f }, { 0.3f, 0.15f }, { 0.7f, 0.15f }, { 1.0f, 1.0f } } }); }
juce::Path highPass()  { return mirroredLeftRight (lowPass(), 100.0f).createPathWithRoundedCorners (16.0f); }
juce::Path notch()     { return responseCurve ({ { { 0.0f, 0.0f }, { 0.2f, 0.0f }, { 0.4f, 1.0f }, { 0.6f, 1.0f }, { 0.8f, 0.0f }, { 1.0f, 0.0f } } }); }
juce::Path lowShelf()  { return responseCurve ({ { { 0.0f, 0.1f }, { 0.3f, 0.1f }, { 0.6f, 0.5f } },
                                                 { { 0.0f, 0.9f }, { 0.3f, 0.9f }, { 0.6f, 0.5f }, { 1.0f, 0.5f } } }); }
juce::Path bell()      { return responseCurve ({ { { 0.0f, 0.5f }, { 0.25f, 0.5f }, { 0.4f, 0.1f }, { 0.6f, 0.1f }, { 0.75f, 0.5f } },
                                                 { { 0.25f, 0.5f }, { 0.4f, 0.9f }, { 0.6f, 0.9f }, { 0.75f, 0.5f }, { 1.0f, 0.5f } } }); }
juce::Path highShelf() { return mirroredLeftRight (lowShelf(), 100.0f).createPathWithRoundedCorners (16.0f); }
} // namespace QoDrawnIcons
