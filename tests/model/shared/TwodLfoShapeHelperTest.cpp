/*
 * Checks the curves that createShapePath appends to a path, by reading the path back as a list of
 * elements. The trace helper draws one figure into a fresh path and returns its points, while
 * onScreen converts a formula's coordinates to the pixels expected for the default area. With
 * these the tests cover the form of the path, the rejection of unknown figures, the start points,
 * the circle's direction and end, and the effect of amount, size, offset and area.
 */
#include "model/shared/TwodLfoShapeHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace twodlfoshapetest
{
struct Element
{
    juce::Path::Iterator::PathElementType type;
    juce::Point<float> point;
};

// Keeps x1 and y1 only, which is the full position for start and line elements. A curve element
// has further points that would be lost here.
std::vector<Element> elementsOf (const juce::Path& path)
{
    std::vector<Element> elements;
    juce::Path::Iterator it (path);
    while (it.next())
        elements.push_back ({ it.elementType, { it.x1, it.y1 } });
    return elements;
}

// The argument order differs from createShapePath, which takes area and offset before amount and
// size. The defaults describe a 100 x 100 area at the origin, full size and no offset, the setting
// onScreen assumes.
std::vector<juce::Point<float>> trace (int figure, float amount, float size = 1.0f, float offset = 0.0f,
                                       juce::Rectangle<float> area = { 100.0f, 100.0f })
{
    juce::Path path;
    TwodLfoShapeHelper::createShapePath (path, figure, area, offset, amount, size);
    std::vector<juce::Point<float>> points;
    for (const auto& e : elementsOf (path))
        points.push_back (e.point);
    return points;
}

// Figure coordinates (v up, -1..1) to a 100 x 100 area at size 1.
juce::Point<float> onScreen (double u, double v) { return { (float) (50.0 * (u + 1.0)), (float) (50.0 * (1.0 - v)) }; }
} // namespace twodlfoshapetest

using namespace twodlfoshapetest;

TEST (TwodLfoShapeHelper, EachCallAppendsOneOpenSubPathOf101Points)
{
    using Type = juce::Path::Iterator::PathElementType;

    for (int figure = 0; figure < TwodLfoShapeHelper::numFigures; ++figure)
    {
        juce::Path path;
        TwodLfoShapeHelper::createShapePath (path, figure, { 100.0f, 100.0f }, 0.0f, 0.3f, 1.0f);
        // A copy taken before the second call, so the later elements can be compared with the
        // first 101. Element 101 must start a new sub-path and repeat the point of element 0.
        const auto once = elementsOf (path);
        TwodLfoShapeHelper::createShapePath (path, figure, { 100.0f, 100.0f }, 0.0f, 0.3f, 1.0f);
        const auto twice = elementsOf (path);

        ASSERT_EQ (once.size(), 101u) << figure;
        ASSERT_EQ (twice.size(), 202u) << figure;
        for (size_t i = 0; i < twice.size(); ++i)
        {
            const auto startsSubPath = i % 101 == 0;
            EXPECT_EQ (twice[i].type, startsSubPath ? Type::startNewSubPath : Type::lineTo) << figure << " element " << i;
            EXPECT_EQ (twice[i].point, once[i % 101].point) << figure << " element " << i;
        }
    }
}

TEST (TwodLfoShapeHelper, UnknownFiguresLeaveThePathAsItWas)
{
    for (const auto figure : { 6, 7, -1, INT_MIN, INT_MAX })
    {
        juce::Path path;
        // Gives the path some content, so that clearing it would be noticed as well as adding to
        // it.
        path.addRectangle (1.0f, 2.0f, 3.0f, 4.0f);
        const auto before = path;
        TwodLfoShapeHelper::createShapePath (path, figure, { 100.0f, 100.0f }, 0.0f, 0.0f, 1.0f);
        EXPECT_TRUE (path == before) << figure;
    }
}

TEST (TwodLfoShapeHelper, FiguresStartWhereTheirFormulasPutAngleZero)
{
    // u and v are the figure's own coordinates with v pointing up. For figure 4 at amount 0.5, (0,
    // -1) becomes x = 50 * 1 = 50 and y = 50 * 2 = 100, the middle of the lower edge.
    const struct
    {
        int figure;
        float amount;
        double u, v;
    } cases[] = {
        { 0, 0.0f, 0.0, 0.0 },       { 0, 1.0f, std::sin (3.14), 0.0 }, // turned by 3.14, not pi
        { 1, 0.0f, 1.0, 0.0 },       { 1, 0.25f, std::pow (std::sqrt (0.5), 3.0), -std::pow (std::sqrt (0.5), 3.0) },
        { 2, 0.0f, 1.0, 0.0 },       { 2, 0.5f, 0.333333, -0.666667 },
        { 3, 0.0f, 1.0, 0.0 },       { 3, 0.25f, 0.0, -1.0 },
        { 4, 0.0f, 1.0, 0.0 },       { 4, 0.5f, 0.0, -1.0 },
        { 5, 0.0f, 0.6, 0.0 },       { 5, 1.0f, -0.2, -0.8 },
    };

    for (const auto& c : cases)
    {
        const auto start = trace (c.figure, c.amount).front();
        const auto expected = onScreen (c.u, c.v);
        // The tolerance is narrow enough to tell 3.14 from pi: sin (3.14) is about 0.0016, which
        // moves figure 0 by 0.08 pixels at amount 1.
        EXPECT_NEAR (start.x, expected.x, 2e-4f) << "figure " << c.figure << " amount " << c.amount;
        EXPECT_NEAR (start.y, expected.y, 2e-4f) << "figure " << c.figure << " amount " << c.amount;
    }

    // Figure 0 starts on the vertical centre whatever its size and amount.
    for (const auto size : { 0.2f, 1.0f })
        for (const auto amount : { 0.0f, 0.37f, 1.0f })
            EXPECT_NEAR (trace (0, amount, size, 0.0f, { 100.0f, 60.0f }).front().y, 30.0f, 1e-4f);
}

TEST (TwodLfoShapeHelper, TheCircleRunsAnticlockwiseAndStopsJustShortOfItsStart)
{
    const auto points = trace (4, 0.0f);
    ASSERT_EQ (points.size(), 101u);
    EXPECT_EQ (points.front(), juce::Point<float> (100.0f, 50.0f));

    const juce::Point<float> centre (50.0f, 50.0f);
    // Below any unwrapped angle, so the first point at angle 0 passes the strict comparison.
    auto previousAngle = -1.0;
    for (const auto& p : points)
    {
        EXPECT_NEAR (p.getDistanceFrom (centre), 50.0f, 1e-3f);
        const auto angle = std::atan2 ((double) (centre.y - p.y), (double) (p.x - centre.x)); // y up
        // atan2 returns negative angles for the lower half of the circle; adding a full turn maps
        // them to pi up to 2 pi. A point that ran past the start would fall back to a small angle
        // and fail the comparison below.
        const auto unwrapped = angle < 0.0 ? angle + 2.0 * juce::MathConstants<double>::pi : angle;
        EXPECT_GT (unwrapped, previousAngle) << "anticlockwise on screen";
        previousAngle = unwrapped;
    }

    // The accumulated angle ends at about 6.2831812: a sliver before the start, not on it.
    const auto last = points.back();
    EXPECT_NEAR (last.x, 50.0f + 50.0f * std::cos (6.2831812f), 1e-4f);
    EXPECT_NEAR (last.y, 50.0f - 50.0f * std::sin (6.2831812f), 1e-4f);
    // The gap is about 4.1e-6 radians, or 2e-4 pixels at radius 50, twice the bound. Screen y
    // grows downwards, so a larger y means that the last point lies just below the start.
    EXPECT_GT (last.y - points.front().y, 1e-4f);
}

// On screen, v = -u makes x = 50 * (u + 1) and y = 50 * (1 + u) equal, which is why the first loop
// compares a point's x with its y.
TEST (TwodLfoShapeHelper, AmountReshapesTheFigures)
{
    // At a quarter the circle collapses onto the top-left to bottom-right diagonal (v = -u).
    for (const auto& p : trace (4, 0.25f))
        EXPECT_NEAR (p.x, p.y, 2e-3f);

    // The astroid keeps |u|^(2/3) + |v|^(2/3) = 1 at amount 0.
    for (const auto& p : trace (1, 0.0f))
    {
        // Undoes onScreen. Squaring before the cube root gives |u|^(2/3) for either sign: at u = v
        // = 0.353553 both terms are 0.5.
        const auto u = p.x / 50.0 - 1.0, v = 1.0 - p.y / 50.0;
        EXPECT_NEAR (std::cbrt (u * u) + std::cbrt (v * v), 1.0, 1e-3);
    }
}

TEST (TwodLfoShapeHelper, SizeOffsetAndAreaPlaceThePoints)
{
    for (int figure = 0; figure < TwodLfoShapeHelper::numFigures; ++figure)
    {
        // The centre of an 80 x 60 area is (40, 30), and the offset of 5 is added to both
        // coordinates even at size 0.
        for (const auto& p : trace (figure, 0.4f, 0.0f, 5.0f, { 80.0f, 60.0f }))
            EXPECT_EQ (p, juce::Point<float> (45.0f, 35.0f)) << "size 0 shrinks figure " << figure << " to the centre";

        const auto atOrigin = trace (figure, 0.4f, 0.7f, 0.0f, { 80.0f, 60.0f });
        const auto elsewhere = trace (figure, 0.4f, 0.7f, 0.0f, { 20.0f, 30.0f, 80.0f, 60.0f });
        const auto offset = trace (figure, 0.4f, 0.7f, 12.5f, { 80.0f, 60.0f });
        ASSERT_EQ (atOrigin.size(), 101u);
        for (size_t i = 0; i < atOrigin.size(); ++i)
        {
            EXPECT_EQ (elsewhere[i], atOrigin[i]) << "the area's position is ignored";
            EXPECT_NEAR (offset[i].x, atOrigin[i].x + 12.5f, 1e-4f);
            EXPECT_NEAR (offset[i].y, atOrigin[i].y + 12.5f, 1e-4f);
        }
    }
}
