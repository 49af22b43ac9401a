/*
 * Tests the path helpers on small shapes whose answers can be worked out by hand. Squares traced
 * clockwise are the raw material, and reversing one gives the opposite winding, on which the area,
 * hole and joining tests depend. Results are judged by signed area, bounds, sub-path count and
 * whether chosen points are filled.
 */
#include "gui/laf/QoPathGeometry.h"

#include <gtest/gtest.h>

namespace
{
// A 10 x 10 square traced clockwise on screen (y downwards), and a second one inside it.
juce::Path clockwiseSquare (float x = 0.0f, float size = 10.0f)
{
    juce::Path path;
    // The one value serves as both x and y, so the squares sit on the diagonal: (3, 4) covers 3 to
    // 7 both ways.
    path.startNewSubPath (x, x);
    path.lineTo (x + size, x);
    path.lineTo (x + size, x + size);
    path.lineTo (x, x + size);
    path.closeSubPath();
    return path;
}

int countSubPaths (const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it (path); it.next();)
        count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}
} // namespace

TEST (QoPathGeometry, SignedAreaIsPositiveClockwiseAndCountsOnlyTheFirstSubPath)
{
    auto path = clockwiseSquare();
    EXPECT_FLOAT_EQ (QoPathGeometry::signedArea (path), 100.0f);
    EXPECT_FLOAT_EQ (QoPathGeometry::signedArea (QoPathGeometry::reversed (path)), -100.0f);

    path.addPath (clockwiseSquare (2.0f, 4.0f));
    // The added square has an area of 16, so a sum over both sub-paths would give 116.
    EXPECT_FLOAT_EQ (QoPathGeometry::signedArea (path), 100.0f);
}

TEST (QoPathGeometry, WindingDecidesWhetherAnInnerOutlineIsAHole)
{
    auto sameWay = clockwiseSquare();
    sameWay.addPath (clockwiseSquare (3.0f, 4.0f));
    // Both outlines wind the same way, so the count at the centre is 2, which is not zero and
    // therefore filled.
    EXPECT_TRUE (sameWay.contains (5.0f, 5.0f));

    // Wound against the outer square the inner one cuts a hole; wound() turns them all one way.
    auto ring = clockwiseSquare();
    ring.addPath (QoPathGeometry::reversed (clockwiseSquare (3.0f, 4.0f)));
    // Here the windings are +1 and -1, which cancel at the centre, while (1, 5) is inside the
    // outer square only.
    EXPECT_FALSE (ring.contains (5.0f, 5.0f));
    EXPECT_TRUE (ring.contains (1.0f, 5.0f));
    EXPECT_TRUE (QoPathGeometry::wound (ring, false).contains (5.0f, 5.0f));

    // withOuterClockwise keeps the hole and turns the outer outline clockwise.
    const auto turned = QoPathGeometry::withOuterClockwise (QoPathGeometry::reversed (ring));
    EXPECT_GT (QoPathGeometry::signedArea (turned), 0.0f);
    EXPECT_FALSE (turned.contains (5.0f, 5.0f));
}

TEST (QoPathGeometry, JoiningKeepsTheFillInOneClosedOutline)
{
    auto pieces = clockwiseSquare();
    pieces.addPath (QoPathGeometry::reversed (clockwiseSquare (3.0f, 4.0f)));
    juce::Path apart;
    apart.addRectangle (20.0f, 0.0f, 5.0f, 5.0f);
    // Given a set direction first, so the test doesn't rest on the way addRectangle happens to
    // trace its corners.
    pieces.addPath (QoPathGeometry::wound (apart, true));

    const auto joined = QoPathGeometry::joinedIntoOneOutline (pieces);
    EXPECT_EQ (countSubPaths (joined), 1);
    EXPECT_EQ (joined.getBounds(), pieces.getBounds());
    // The points are the ring's band, its hole, the separate rectangle and the gap between x 10
    // and 20. A link that enclosed any area at the last point would show up as fill.
    for (auto point : { juce::Point<float> (1, 5), juce::Point<float> (5, 5), juce::Point<float> (22, 2), juce::Point<float> (15, 2.5f) })
        EXPECT_EQ (joined.contains (point), pieces.contains (point)) << point.toString();
}

TEST (QoPathGeometry, ArcsReachTheirExtremesWithoutControlPointsBeyondThem)
{
    juce::Path arc;
    // The sweep from 0.3 to 5.0 passes the quarter turns at 1.571, 3.142 and 4.712 but not 0 or
    // 6.283, so the right extreme at x 18 is never reached and isn't checked. Path bounds include
    // control points, so one lying beyond an extreme would widen them.
    QoPathGeometry::addArc (arc, { 10.0f, 20.0f }, 8.0f, 5.0f, 0.3f, 5.0f, true);
    const auto bounds = arc.getBounds();
    EXPECT_NEAR (bounds.getX(), 2.0f, 1.0e-5f);
    EXPECT_NEAR (bounds.getY(), 15.0f, 1.0e-5f);
    EXPECT_NEAR (bounds.getBottom(), 25.0f, 1.0e-5f);

    // Points along a full circle lie on it to well within a hundredth of its radius.
    juce::Path circle;
    QoPathGeometry::addArc (circle, {}, 100.0f, 100.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    // The circle is centred on the origin, so each flattened point's distance from it should equal
    // the radius.
    for (juce::PathFlatteningIterator it (circle, {}, 0.01f); it.next();)
        EXPECT_NEAR (std::hypot (it.x2, it.y2), 100.0f, 0.1f);
}

TEST (QoPathGeometry, PlacingStretchesOntoTheGivenBounds)
{
    // Width and height scale separately, here by 3 and 0.725, so proportions are not kept.
    const auto placed = QoPathGeometry::placedIn (clockwiseSquare(), { -1.5f, 2.0f, 30.0f, 7.25f });
    EXPECT_EQ (placed.getBounds(), juce::Rectangle<float> (-1.5f, 2.0f, 30.0f, 7.25f));
}
