/*
 * Checks the icon paths handed out by QoIconLibrary through their geometry, with nothing rendered.
 * Expected values sit in tables, and the tests compare them with path bounds, with counts of
 * started and closed sub-paths, and with whether chosen points fall inside the fill. Where the
 * exact drawing matters, two paths are flattened to lists of floats and compared element by
 * element. The tests only read from one shared library instance, so they can run in any order.
 */
#include "gui/laf/QoIconLibrary.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Tallies for one path. Equal counts are how the tests show that no outline was left open; a path
// whose numbers differ has at least one open stroke.
struct Outlines
{
    int subPaths = 0, closed = 0;
};

// Walks the path once and counts element types only, so the result does not depend on the size,
// position or direction of the outlines.
Outlines outlinesOf (const juce::Path& path)
{
    Outlines result;
    for (juce::Path::Iterator it (path); it.next();)
    {
        result.subPaths += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
        result.closed += it.elementType == juce::Path::Iterator::closePath ? 1 : 0;
    }
    return result;
}

// Every coordinate of a path's elements in order, with the element type before them.
std::vector<float> elementsOf (const juce::Path& path)
{
    std::vector<float> result;
    for (juce::Path::Iterator it (path); it.next();)
    {
        // Each element adds seven floats, its type and then six coordinates, so the first three
        // entries of the list are the first element's type, x1 and y1.
        result.push_back ((float) it.elementType);
        // All six coordinates go in even when the element uses fewer, as a line does. The unused
        // ones mean nothing by themselves, but paths built from the same elements leave the same
        // values there, so comparing two lists still works.
        for (auto v : { it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 })
            result.push_back (v);
    }
    return result;
}

// The static pointer keeps the shared library alive between calls, so references to its paths stay
// valid for a whole test and beyond. Without it the library could be destroyed as soon as the last
// other holder let go.
const QoIconLibrary& icons()
{
    static juce::SharedResourcePointer<QoIconLibrary> library;
    return *library;
}

// Negative, so it can't be mistaken for a real count, which is never below zero.
constexpr int unstated = -1;

// One icon's expected geometry. The edges are absolute positions, not a width and height:
// svgMetronome runs from x 13.858 to 50, which makes it 36.142 wide.
struct IconRow
{
    QoIconId id;
    float left, top, right, bottom; // bounds as the icon's users place it, control points included
    // Expected number of both started and closed sub-paths, or unstated to skip that check.
    int closedOutlines;
    // Allowed error for each of the four edges, in the icon's own units. It has no effect on the
    // outline count, and a row that leaves it out gets 0.01.
    float tolerance = 0.01f;
};

// The rows are aggregates, so their values must follow the field order of IconRow. An icon with
// some open outlines, such as infoSvgData with three started and one closed, doesn't fit the
// single count here and has its own checks further down.
const IconRow iconRows[] = {
    { QoIconId::svgDuck, -1.279f, 13.708f, 514.158f, 498.29f, 3 },
    { QoIconId::svgMenuArrow, 6.0f, 8.6f, 18.0f, 16.0f, 1, 0.02f }, // "about 8.6"
    { QoIconId::svgModTarget, 0.0f, 0.0f, 1200.0f, 1200.0f, 2 },
    { QoIconId::svgMetronome, 13.858f, 0.0f, 50.0f, 64.0f, 1 },
    { QoIconId::svgBack, 6.15f, 2.5f, 17.11f, 21.51f, 1 },
    { QoIconId::menuSvgData, 0.0f, 0.0f, 700.0f, 500.0f, 3 },
    { QoIconId::arrowLeftSvgData, 0.0f, 0.0f, 347.333f, 582.0f, 1 },
    { QoIconId::arrowRightSvgData, 0.0f, 0.0f, 346.0f, 582.0f, 1 },
    { QoIconId::svgTrash, 5.0f, 3.0f, 19.0f, 21.0f, 2 },
    { QoIconId::svgDice, 3.0f, 3.0f, 21.0f, 21.0f, 6 },
    { QoIconId::svgCircleArrow, 2.0f, 2.0f, 22.0f, 22.0f, 3 },
    { QoIconId::svgRotData, 0.105f, 0.646f, 16.105f, 16.646f, 1 },
    { QoIconId::svgPhi, 4.0f, 1.0f, 20.0f, 23.0f, unstated },
    { QoIconId::svgExp, 5.88f, 4.0f, 23.0f, 20.0f, unstated },
    { QoIconId::svgSat, 29.688f, -0.815f, 270.627f, 299.499f, unstated },
    { QoIconId::svgSc2, 0.0f, 169.722f, 512.0f, 342.279f, unstated },
    { QoIconId::svgSc, 0.0f, 99.641f, 512.0f, 257.666f, unstated },
    { QoIconId::svgInterpLin, 1.0f, 8.0f, 23.0f, 20.0f, unstated },
    { QoIconId::svgExtIn, 3.0f, 4.0f, 21.0f, 20.0f, unstated },
    { QoIconId::svgOpenNew, 3.0f, 3.0f, 21.0f, 21.0f, unstated },
    { QoIconId::svgClose, 5.0f, 5.0f, 19.0f, 19.0f, unstated },
    { QoIconId::svgConnect, 5.0f, 4.0f, 20.0f, 21.0f, unstated },
    { QoIconId::svgAdd, 0.0f, 0.0f, 8.0f, 8.0f, unstated },
    { QoIconId::svgCross, 4.0f, 4.0f, 20.0f, 20.0f, unstated },
    { QoIconId::svgInv, 4.0f, 2.0f, 20.0f, 21.0f, unstated },
    { QoIconId::svgPingPong, -0.98f, 2.295f, 297.0f, 294.705f, unstated },
    { QoIconId::svgLeftArrow, 5.84f, 2.10f, 17.51f, 21.90f, 1 },
    { QoIconId::svgRightArrow, 6.23f, 2.0f, 18.0f, 22.0f, 1 },
    { QoIconId::svgPause, 2.0f, 2.0f, 22.0f, 22.0f, unstated },
    { QoIconId::svgRev, 0.0f, 0.0f, 512.0f, 541.052f, unstated },
    { QoIconId::svgRpt, -0.016f, 64.648f, 512.017f, 447.352f, unstated },
    { QoIconId::svgTrig, 0.0f, 0.51f, 512.0f, 511.49f, unstated },
    { QoIconId::undoSvgData, 0.0f, 0.0f, 8.0f, 6.0f, 1 },
    { QoIconId::redoSvgData, 0.0f, 0.0f, 8.0f, 6.0f, 1 },
    { QoIconId::onoffSvgData, 12.59f, 0.0f, 499.41f, 512.0f, 2 },
    { QoIconId::panelShowSvgData, 0.0f, 0.0f, 1024.0f, 576.0f, unstated },
    { QoIconId::panelHideSvgData, 0.0f, 0.0f, 576.0f, 1024.0f, unstated },
    { QoIconId::modSvgData, 0.0f, 0.0f, 69.926f, 82.245f, 1 },
    { QoIconId::svgLock, 4.0f, 1.0f, 20.0f, 22.0f, 4 },
    { QoIconId::svgCategory, 7.0f, 10.0f, 17.0f, 15.0f, 1 },
    { QoIconId::svgMenu, 3.0f, 6.0f, 21.0f, 18.0f, 3 },
    { QoIconId::svgDel, 5.1f, 7.7f, 35.8f, 32.3f, unstated },
};
} // namespace

// Covers just the icons listed in iconRows, so a new icon gets no bounds check until it has a row.
TEST (QoIconLibrary, EveryIconHasItsStatedBoundsAndClosedOutlines)
{
    for (const auto& row : iconRows)
    {
        const auto& path = icons().get (row.id);
        const auto bounds = path.getBounds();
        // Streamed into each expectation, because a failure inside the loop would otherwise not
        // tell which row it came from.
        const auto* name = QoIconLibrary::nameOf (row.id);

        EXPECT_NEAR (bounds.getX(), row.left, row.tolerance) << name;
        EXPECT_NEAR (bounds.getY(), row.top, row.tolerance) << name;
        EXPECT_NEAR (bounds.getRight(), row.right, row.tolerance) << name;
        EXPECT_NEAR (bounds.getBottom(), row.bottom, row.tolerance) << name;
        // Non-zero winding is what makes the direction of an inner outline decide between hole and
        // solid. Under the even-odd rule the direction would not matter.
        EXPECT_TRUE (path.isUsingNonZeroWinding()) << name;

        if (row.closedOutlines != unstated)
        {
            const auto outlines = outlinesOf (path);
            // Both tallies are held to the same number, so an extra open outline fails too:
            // svgDice needs six starts and six closes.
            EXPECT_EQ (outlines.closed, row.closedOutlines) << name;
            EXPECT_EQ (outlines.subPaths, row.closedOutlines) << name;
        }
    }
}

TEST (QoIconLibrary, EveryIconHasANameAndSomethingToDraw)
{
    // Turns plain numbers into ids, which relies on the ids running from 0 to numIcons - 1 without
    // gaps.
    for (int i = 0; i < QoIconLibrary::numIcons; ++i)
    {
        const auto id = (QoIconId) i;
        EXPECT_STRNE (QoIconLibrary::nameOf (id), "");
        // A rectangle is empty as soon as its width or height is zero, so a path that is only a
        // flat horizontal or vertical line fails here as well as one with no elements.
        EXPECT_FALSE (icons().get (id).getBounds().isEmpty()) << QoIconLibrary::nameOf (id);
    }
    EXPECT_STREQ (QoIconLibrary::nameOf (QoIconId::onoffSvgData), "onoffSvgData");
}

// Bounds and outline counts stay the same when an inner outline is traced the wrong way round, so
// only point probes can catch a hole that has filled in.
TEST (QoIconLibrary, HolesAreWoundAgainstTheirOutlines)
{
    // Points in each icon's own units, and whether the non-zero fill covers them.
    struct Probe { QoIconId id; float x, y; bool filled; };
    // Points are paired so that a solid shape and an empty one both fail. In svgModTarget, (400,
    // 600) lies in the left arm of the plus, which spans x 261.841 to 504.199, and must be empty,
    // while (600, 150) lies above the plus, whose top is at y 261.841, and must be filled.
    const Probe probes[] = {
        { QoIconId::svgDice, 12.0f, 12.0f, false },        { QoIconId::svgDice, 7.5f, 16.5f, false },
        { QoIconId::svgDice, 5.0f, 12.0f, true },          { QoIconId::svgDice, 12.0f, 7.5f, true },
        { QoIconId::svgModTarget, 600.0f, 600.0f, false }, { QoIconId::svgModTarget, 400.0f, 600.0f, false },
        { QoIconId::svgModTarget, 600.0f, 150.0f, true },  { QoIconId::svgModTarget, 300.0f, 300.0f, true },
        { QoIconId::svgLock, 12.0f, 15.0f, true },         { QoIconId::svgLock, 8.0f, 12.0f, false },
        { QoIconId::svgLock, 5.0f, 15.0f, true },          { QoIconId::svgLock, 12.0f, 5.0f, false },
        { QoIconId::svgCircleArrow, 12.0f, 12.0f, true },  { QoIconId::svgCircleArrow, 12.0f, 5.0f, false },
        { QoIconId::svgCircleArrow, 12.0f, 2.9f, true },
        { QoIconId::svgPause, 10.0f, 12.0f, true },        { QoIconId::svgPause, 12.0f, 12.0f, false },
        { QoIconId::svgTrash, 12.0f, 14.0f, true },        { QoIconId::svgTrash, 12.0f, 6.5f, false },
        { QoIconId::svgDel, 23.4f, 20.0f, false },         { QoIconId::svgDel, 27.0f, 16.4f, false },
        { QoIconId::svgDel, 10.0f, 20.0f, true },          { QoIconId::svgDel, 31.0f, 20.0f, true },
        { QoIconId::svgRev, 256.0f, 100.0f, false },       { QoIconId::svgRev, 256.0f, 20.0f, true },
        { QoIconId::svgRev, 200.0f, 250.0f, true },        { QoIconId::svgRev, 340.0f, 500.0f, false },
        { QoIconId::infoSvgData, 100.0f, 461.5f, true },   { QoIconId::infoSvgData, 487.0f, 540.0f, false },
        { QoIconId::infoSvgData, 522.0f, 250.0f, false },
        { QoIconId::onoffSvgData, 256.0f, 130.0f, true },  { QoIconId::onoffSvgData, 256.0f, 400.0f, false },
        { QoIconId::onoffSvgData, 256.0f, 470.0f, true },  { QoIconId::onoffSvgData, 325.0f, 79.0f, false },
        { QoIconId::svgRotData, 1.105f, 8.646f, true },    { QoIconId::svgRotData, 8.105f, 8.646f, false },
        { QoIconId::svgRotData, 15.5f, 5.5f, true },       { QoIconId::svgRotData, 14.68f, 11.04f, false },
        { QoIconId::modSvgData, 11.75f, 11.75f, true },    { QoIconId::modSvgData, 58.18f, 41.12f, true },
        { QoIconId::modSvgData, 35.0f, 26.4f, true },      { QoIconId::modSvgData, 35.0f, 55.8f, true },
        { QoIconId::modSvgData, 11.75f, 41.12f, false },   { QoIconId::modSvgData, 40.0f, 41.12f, false },
        { QoIconId::svgMetronome, 36.0f, 34.8f, false },   { QoIconId::svgMetronome, 32.0f, 57.0f, true },
        { QoIconId::svgMetronome, 18.0f, 62.0f, true },    { QoIconId::svgMetronome, 32.0f, 62.0f, false },
        { QoIconId::svgSc2, 330.0f, 256.0f, true },        { QoIconId::svgSc, 256.0f, 178.0f, false },
        { QoIconId::svgInv, 16.0f, 14.0f, true },          { QoIconId::svgInv, 8.0f, 14.0f, false },
    };

    for (const auto& probe : probes)
        EXPECT_EQ (icons().get (probe.id).contains (probe.x, probe.y), probe.filled)
            << QoIconLibrary::nameOf (probe.id) << " at " << probe.x << ", " << probe.y;
}

TEST (QoIconLibrary, DuckIsABandAroundAHollowBody)
{
    const auto& duck = icons().get (QoIconId::svgDuck);
    const auto bounds = duck.getBounds();

    // The band is thin: across the body's middle the fill is solid only near the edges.
    int filled = 0, samples = 0;
    // Samples one row every 4 units. The bounds are about 515.4 wide, which gives 129 samples, so
    // the limit below is 129 / 3 = 43 and at most 42 of them may be filled.
    for (float x = bounds.getX(); x < bounds.getRight(); x += 4.0f, ++samples)
        filled += duck.contains (x, bounds.getY() + bounds.getHeight() * 0.75f) ? 1 : 0;
    // Without this a row that missed the shape altogether would pass the upper limit.
    EXPECT_GT (filled, 0);
    EXPECT_LT (filled, samples / 3);

    EXPECT_EQ (outlinesOf (duck).closed, 3);
}

// Compares the element lists for exact equality, so the library has to use the same starting
// point, direction and order of segments. A path that merely looks the same fails.
TEST (QoIconLibrary, ModTargetIsTheExactDiscAndPlus)
{
    juce::Path expected;
    expected.startNewSubPath (600.0f, 0.0f);
    // Four cubics approximate the circle of radius 600 about (600, 600). Their control points lie
    // 0.552285 x 600 = 331.371 from the quadrant points, which gives 600 - 331.371 = 268.629 and
    // 600 + 331.371 = 931.371. The disc runs anticlockwise on screen, from the top to the left.
    expected.cubicTo (268.629f, 0.0f, 0.0f, 268.629f, 0.0f, 600.0f);
    expected.cubicTo (0.0f, 931.371f, 268.629f, 1200.0f, 600.0f, 1200.0f);
    expected.cubicTo (931.371f, 1200.0f, 1200.0f, 931.371f, 1200.0f, 600.0f);
    expected.cubicTo (1200.0f, 268.629f, 931.371f, 0.0f, 600.0f, 0.0f);
    expected.closeSubPath();
    // Twelve corners with the first one repeated, since the line back to the start is an element
    // of its own before the close. The plus runs clockwise, against the disc, so the two windings
    // cancel to zero inside it and it becomes a hole.
    const float plus[][2] = { { 504.199f, 261.841f }, { 695.801f, 261.841f }, { 695.801f, 504.199f }, { 938.159f, 504.199f },
                              { 938.159f, 695.801f }, { 695.801f, 695.801f }, { 695.801f, 938.159f }, { 504.199f, 938.159f },
                              { 504.199f, 695.801f }, { 261.841f, 695.801f }, { 261.841f, 504.199f }, { 504.199f, 504.199f },
                              { 504.199f, 261.841f } };
    expected.startNewSubPath (plus[0][0], plus[0][1]);
    // Starts at 1 because point 0 has already opened the sub-path.
    for (int i = 1; i < 13; ++i)
        expected.lineTo (plus[i][0], plus[i][1]);
    expected.closeSubPath();

    EXPECT_EQ (elementsOf (icons().get (QoIconId::svgModTarget)), elementsOf (expected));
}

TEST (QoIconLibrary, ShapesWithStatedGeometry)
{
    const auto& down = icons().get (QoIconId::svgDown);
    const auto& up = icons().get (QoIconId::svgUp);
    // Twice as wide as high means the sloping sides run at 45 degrees, so half a unit above the
    // apex the triangle reaches only half a unit to each side of the centre.
    EXPECT_FLOAT_EQ (down.getBounds().getWidth(), 2.0f * down.getBounds().getHeight());
    // Equal bounds let one triangle take the other's place without any shift.
    EXPECT_EQ (up.getBounds(), down.getBounds());
    const auto box = down.getBounds();
    // Apex at the bottom centre for the down triangle, at the top centre for the up one.
    EXPECT_TRUE (down.contains (box.getCentreX(), box.getBottom() - 0.5f));
    // Near the bottom left corner, where a down triangle is empty but an up triangle or a plain
    // rectangle would be filled.
    EXPECT_FALSE (down.contains (box.getX() + 1.0f, box.getBottom() - 0.5f));
    EXPECT_TRUE (up.contains (box.getCentreX(), box.getY() + 0.5f));
    EXPECT_EQ (outlinesOf (down).closed, 1);

    // Undo's arrowhead tip at (2, 6), redo's at (6, 6).
    EXPECT_TRUE (icons().get (QoIconId::undoSvgData).contains (2.0f, 5.6f));
    // The icon ends at y 6, so 5.6 is just inside the tip and misses an arrowhead that points
    // elsewhere.
    EXPECT_TRUE (icons().get (QoIconId::redoSvgData).contains (6.0f, 5.6f));

    // The panel triangles point down and right with rounded corners.
    EXPECT_TRUE (icons().get (QoIconId::panelShowSvgData).contains (512.0f, 540.0f));
    // Close to the top left corner of the bounds, which a sharp-cornered triangle would nearly
    // fill and the rounding cuts away.
    EXPECT_FALSE (icons().get (QoIconId::panelShowSvgData).contains (2.0f, 2.0f));
    EXPECT_TRUE (icons().get (QoIconId::panelHideSvgData).contains (540.0f, 512.0f));

    // The info icon: disc, dot and stem, only the stem closed.
    const auto info = icons().get (QoIconId::infoSvgData);
    EXPECT_EQ (outlinesOf (info).subPaths, 3);
    EXPECT_EQ (outlinesOf (info).closed, 1);
    EXPECT_NEAR (info.getBounds().getWidth(), 924.0f, 1.0f);
    EXPECT_NEAR (info.getBounds().getHeight(), 923.0f, 1.0f);
}

TEST (QoIconLibrary, StepShapesAreThinOutlinesAndOutOfRangeNumbersTakeTheNearestEnd)
{
    const auto& lib = icons();
    // A flat bar 3 units thick, centred on y 50: 48.5 to 51.5.
    EXPECT_EQ (lib.stepShape (0).getBounds(), juce::Rectangle<float> (0.0f, 48.5f, 100.0f, 3.0f));
    // Addresses are compared, not contents, so stepShape must return a reference to the stored
    // path and clamp the number. Returning an equal copy would not do.
    EXPECT_EQ (&lib.stepShape (-3), &lib.stepShape (0));
    EXPECT_EQ (&lib.stepShape (9), &lib.stepShape (6));
    // Step number 4 and the stepUp icon are one object, so they can't drift apart.
    EXPECT_EQ (&lib.stepShape (4), &lib.get (QoIconId::stepUp));

    // A 3-unit band along the line: (50, 50) on it, 1.2 below it inside, 3 below it outside.
    const auto& down = lib.stepShape (1);
    EXPECT_TRUE (down.contains (50.0f, 50.0f));
    EXPECT_TRUE (down.contains (50.0f, 51.2f));
    EXPECT_FALSE (down.contains (50.0f, 53.0f));

    // The curved falls follow their quadratics: "downc" is already at y 59.55 when x is 20,
    // "downc2" only at y 40.45 when x is 80.
    EXPECT_TRUE (lib.stepShape (2).contains (20.0f, 59.55f));
    // The curve is near y 59.55 at this x, so y 40 is almost 20 units away from a band only 3
    // units thick.
    EXPECT_FALSE (lib.stepShape (2).contains (20.0f, 40.0f));
    // The two curved falls are probed at points opposite each other about (50, 50): 20 + 80 = 100
    // and 59.55 + 40.45 = 100.
    EXPECT_TRUE (lib.stepShape (3).contains (80.0f, 40.45f));
    for (int i = 1; i < QoIconLibrary::numStepShapes; ++i)
        EXPECT_EQ (outlinesOf (lib.stepShape (i)).closed, 1) << i;
}

TEST (QoIconLibrary, HighPassAndHighShelfAreExactMirrorsOfLowPassAndLowShelf)
{
    // Maps x to 100 - x and leaves y alone, so the low-pass corner at (70, 20) lands on (30, 20).
    const auto mirror = juce::AffineTransform (-1.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.0f);

    for (auto [low, high] : { std::pair { QoIconId::lpPath, QoIconId::hpPath }, std::pair { QoIconId::lowShelfPath, QoIconId::highShelfPath } })
    {
        // Taken by value, since applyTransform changes the path in place and the library's own
        // path is const.
        auto mirrored = icons().get (low);
        mirrored.applyTransform (mirror);
        // Mirroring keeps the order of the elements, so the high icon must list its segments in
        // the same sequence as the low one, not from the other end.
        EXPECT_EQ (elementsOf (icons().get (high)), elementsOf (mirrored)) << QoIconLibrary::nameOf (high);
    }

    // The low-pass corner at (70, 20) is rounded from 16 units before it; the ends stay sharp.
    const auto lp = elementsOf (icons().get (QoIconId::lpPath));
    // The first element must start exactly at (0, 20); a rounded end would move it.
    EXPECT_EQ (std::vector<float> (lp.begin(), lp.begin() + 3), (std::vector<float> { (float) juce::Path::Iterator::startNewSubPath, 0.0f, 20.0f }));
    EXPECT_EQ (icons().get (QoIconId::lpPath).getBounds(), juce::Rectangle<float> (0.0f, 20.0f, 100.0f, 80.0f));
    // Two separate strokes, both left open, as the zero count of closes below confirms.
    EXPECT_EQ (outlinesOf (icons().get (QoIconId::bellPath)).subPaths, 2);
    EXPECT_EQ (outlinesOf (icons().get (QoIconId::bellPath)).closed, 0);
}
