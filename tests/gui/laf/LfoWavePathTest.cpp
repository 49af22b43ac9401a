/*
 * Checks the icon paths and easing values kept in one shared store, and the static makers that
 * build slider paths. Tests reach the store through a juce::SharedResourcePointer, flatten a
 * juce::Path into a list of vertices and compare counts, end points and chosen inner points within
 * a tolerance. Icons that must be identical are compared as whole paths. The makers are called
 * directly with a path, a shape value and an area, which also shows what they do to a path that
 * already has content.
 */
#include "gui/laf/LfoWavePath.h"

#include <gtest/gtest.h>

namespace
{
// One closePath anywhere in the path sets closed, and closing adds no vertex, so a closed shape
// counts its corners once.
struct Vertices
{
    std::vector<juce::Point<float>> points;
    int subPaths = 0;
    bool closed = false;
};

// The path's vertices (end points of its elements) in order.
Vertices verticesOf (const juce::Path& path)
{
    Vertices result;
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: ++result.subPaths; result.points.push_back ({ it.x1, it.y1 }); break;
            case juce::Path::Iterator::lineTo:          result.points.push_back ({ it.x1, it.y1 }); break;
            // A curve stores its control points first, so the end point of a quadratic is the
            // second pair and that of a cubic the third.
            case juce::Path::Iterator::quadraticTo:     result.points.push_back ({ it.x2, it.y2 }); break;
            case juce::Path::Iterator::cubicTo:         result.points.push_back ({ it.x3, it.y3 }); break;
            case juce::Path::Iterator::closePath:       result.closed = true; break;
        }
    }
    return result;
}

void expectNear (juce::Point<float> actual, juce::Point<float> expected, const std::string& what, float tolerance = 2.0e-3f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR (actual.y, expected.y, tolerance) << what;
}

// The icon is held by reference, so a row must not outlive the store it points into.
struct IconRow
{
    const char* name;
    const juce::Path& icon;
    size_t points;
    juce::Point<float> first, last;
};
} // namespace

TEST (LfoWavePath, EveryIconHasItsPointCountAndEndPointsAndIsOneOpenPolyline)
{
    const juce::SharedResourcePointer<LfoWavePath> store;
    const auto& wave = store->waveIcons;
    const auto& shape = store->shapeIcons;

    const IconRow rows[] = {
        { "arch", wave[0], 101, { -11, 93 }, { 109.78f, 90.0788f } },
        { "triangle", wave[1], 3, { 0, 93 }, { 100, 93 } },
        { "rising line", wave[2], 2, { 0, 93 }, { 100, 20 } },
        { "rising S", wave[3], 100, { 0, 93 }, { 99, 20.0021f } },
        { "rising zigzag", wave[4], 4, { 0, 93 }, { 100, 20 } },
        { "rising step", wave[5], 4, { 10, 85 }, { 90, 25 } },
        { "three levels", wave[6], 6, { 0, 93 }, { 100, 20 } },
        { "four levels", wave[7], 8, { 0, 93 }, { 100, 20 } },
        { "inverted arch", shape[1], 101, { -11, 0 }, { 111, 0 } },
        { "inverted triangle", shape[3], 3, { 0, 16.5f }, { 100, 16.5f } },
        { "falling line", shape[5], 2, { 0, 20 }, { 100, 93 } },
        { "falling S", shape[7], 100, { 0, 20 }, { 99, 92.9979f } },
        { "falling zigzag", shape[9], 4, { 0, 20 }, { 100, 93 } },
        { "falling step", shape[11], 4, { 0, 20 }, { 100, 93 } },
    };

    for (const auto& row : rows)
    {
        const auto v = verticesOf (row.icon);
        // Stops the test on a wrong count, because front() and back() below must not be called on
        // an empty vector.
        ASSERT_EQ (v.points.size(), row.points) << row.name;
        EXPECT_EQ (v.subPaths, 1) << row.name;
        EXPECT_FALSE (v.closed) << row.name;
        expectNear (v.points.front(), row.first, row.name);
        expectNear (v.points.back(), row.last, row.name);
    }

    // Inner points that show the curves' shapes.
    const auto arch = verticesOf (wave[0]).points;
    // The arch starts with a doubled vertex, so its top is at index 51, not 50. From index 1 the
    // expected points fit a step of 1.22: -11 + 50 x 1.22 = 50 at index 51, and 109.78 at index
    // 100. The inverted arch has no doubled start, so its lowest point is at index 50 and it ends
    // at 111.
    EXPECT_EQ (arch[0], arch[1]);
    expectNear (arch[51], { 50, 0 }, "arch top");
    expectNear (verticesOf (shape[1]).points[50], { 50, 93 }, "inverted arch bottom");
    expectNear (verticesOf (wave[3]).points[50], { 50, 56.5f }, "rising S middle");
    expectNear (verticesOf (shape[3]).points[1], { 50, 89.5f }, "inverted triangle apex");
    // Each level takes two vertices, so level n starts at index 2n. The height of 73 between 93
    // and 20 is split into three rises of 24.33, giving 68.67 at index 2 and 44.33 at index 4.
    // With three levels there are two rises of 36.5, hence 56.5.
    const auto four = verticesOf (wave[7]).points;
    expectNear (four[2], { 25, 68.6666f }, "four levels, first riser");
    expectNear (four[4], { 50, 44.3333f }, "four levels, second riser");
    expectNear (verticesOf (wave[6]).points[2], { 33.3333f, 56.5f }, "three levels, first riser");
}

TEST (LfoWavePath, TheSecondShapeSetRepeatsTheFirstAndOnlyTheBiasBarIsClosed)
{
    const juce::SharedResourcePointer<LfoWavePath> store;

    for (int k = 0; k < 12; ++k)
        EXPECT_EQ (store->shapeIcons2[k], store->shapeIcons[k]) << k;

    // shapeIcons follows the makers' key order.
    EXPECT_EQ (store->shapeIcons[0], store->waveIcons[0]);
    // An even index 2k in shapeIcons matches waveIcons[k] for k from 0 to 5. The odd indices up to
    // 11 hold the reversed forms, whose points the first test checks.
    EXPECT_EQ (store->shapeIcons[2], store->waveIcons[1]);
    EXPECT_EQ (store->shapeIcons[4], store->waveIcons[2]);
    EXPECT_EQ (store->shapeIcons[6], store->waveIcons[3]);
    EXPECT_EQ (store->shapeIcons[8], store->waveIcons[4]);
    EXPECT_EQ (store->shapeIcons[10], store->waveIcons[5]);

    const auto bias = verticesOf (store->shapeIcons[12]);
    EXPECT_TRUE (bias.closed);
    // The bar is 30 wide and 1 high, centred on (50, 50).
    EXPECT_EQ (store->shapeIcons[12].getBounds(), juce::Rectangle<float> (35.0f, 49.5f, 30.0f, 1.0f));
}

TEST (LfoWavePath, EasingFollowsTheBezierCurveAndIsTabulatedAtHundredPoints)
{
    // The curve is not monotonic: it reaches 0.594 at 0.25 and falls to 0.406 at 0.75. It is
    // symmetric about (0.5, 0.5), so the values at x and 1 - x add up to 1, as 0.487 and 0.513 do.
    // The inner values are rounded to three decimals and need the wider tolerance.
    struct Row { double x, y, tolerance; };
    for (const auto& row : { Row { 0.0, 0.0, 1e-6 }, Row { 0.1, 0.487, 1e-3 }, Row { 0.25, 0.594, 1e-3 },
                             Row { 0.5, 0.5, 1e-6 }, Row { 0.75, 0.406, 1e-3 }, Row { 0.9, 0.513, 1e-3 },
                             Row { 1.0, 1.0, 1e-6 } })
        EXPECT_NEAR (LfoWavePath::waveformEasingAt (row.x), row.y, row.tolerance) << row.x;

    // The table's nodes lie at i / 99, where it returns the function's own value.
    const juce::SharedResourcePointer<LfoWavePath> store;
    for (int i : { 0, 10, 33, 50, 98, 99 })
    {
        // A hundred nodes leave 99 intervals, so node 33 lies at 1/3 and node 50 slightly above
        // 0.5. Only nodes are compared this tightly, since between them a table need not equal the
        // function.
        const double x = i / 99.0;
        EXPECT_NEAR (store->waveformEasing (x), LfoWavePath::waveformEasingAt (x), 1e-9) << i;
    }
}

TEST (LfoWavePath, HoldersShareOneStoreAndALaterHolderGetsAnIdenticalNewOne)
{
    // A copy, because the store is destroyed with its last holder at the end of the block and a
    // reference into it would dangle.
    juce::Path firstArch;
    {
        juce::SharedResourcePointer<LfoWavePath> first, second;
        EXPECT_EQ (&first.get(), &second.get());
        EXPECT_EQ (first.getReferenceCount(), 2);
        firstArch = first->waveIcons[0];
    }

    juce::SharedResourcePointer<LfoWavePath> later;
    // A count of 1 shows that the earlier holders are gone, so this pointer made a new store.
    EXPECT_EQ (later.getReferenceCount(), 1);
    EXPECT_EQ (later->waveIcons[0], firstArch);
}

TEST (LfoWavePath, MakersAreKeyedInOrderAndRaiseTheirFormWithTheShape)
{
    const juce::SharedResourcePointer<LfoWavePath> store;
    // The position in this array is the key expected in sliderPathMakers, so reordering or
    // inserting a maker shifts the keys after it.
    const LfoWavePath::SliderPathMaker order[] = {
        LfoWavePath::makeSinSlider, LfoWavePath::makeSinRevSlider, LfoWavePath::makeTriSlider,
        LfoWavePath::makeTriRevSlider, LfoWavePath::makeUpSlider, LfoWavePath::makeDownSlider,
        LfoWavePath::makeUpC3Slider, LfoWavePath::makeDownC3Slider, LfoWavePath::makeUpDownSlider,
        LfoWavePath::makeDownUpSlider, LfoWavePath::makeRectUpSlider, LfoWavePath::makeRectDownSlider,
        LfoWavePath::makeBiasSlider,
    };
    ASSERT_EQ (store->sliderPathMakers.size(), std::size (order));
    for (int key = 0; key < (int) std::size (order); ++key)
        EXPECT_EQ (store->sliderPathMakers.at (key), order[key]) << key;

    juce::Rectangle<float> area (0.0f, 0.0f, 40.0f, 20.0f);
    juce::Path flat, full;
    // Shape 0 puts all vertices on the bottom edge at y 20, and shape 1 lifts the apex to the top
    // centre, (20, 0).
    LfoWavePath::makeTriSlider (flat, 0.0f, area);
    LfoWavePath::makeTriSlider (full, 1.0f, area);
    for (auto p : verticesOf (flat).points)
        EXPECT_FLOAT_EQ (p.y, 20.0f);
    EXPECT_EQ (verticesOf (full).points[1], juce::Point<float> (20.0f, 0.0f));

    // The step makers keep their base one unit above the bottom and reach one unit past the sides.
    juce::Path step;
    // Shape 0.5 puts the top at y 10, half the area's height. With the base at 19 that leaves a
    // height of 9, and sides at -1 and 41 give a width of 42.
    LfoWavePath::makeRectUpSlider (step, 0.5f, area);
    EXPECT_EQ (step.getBounds(), juce::Rectangle<float> (-1.0f, 10.0f, 42.0f, 9.0f));
}

TEST (LfoWavePath, MakersAddASubPathAndTheZigzagsRoundTheWholePath)
{
    juce::Rectangle<float> area (0.0f, 0.0f, 40.0f, 20.0f);
    juce::Path path;
    path.startNewSubPath (0.0f, 0.0f);
    path.lineTo (5.0f, 5.0f);
    path.lineTo (10.0f, 0.0f);

    auto added = path;
    LfoWavePath::makeUpSlider (added, 0.5f, area);
    const auto v = verticesOf (added);
    EXPECT_EQ (v.subPaths, 2);
    EXPECT_EQ (v.points[2], juce::Point<float> (10.0f, 0.0f));

    // The earlier corner at (5, 5) is rounded away too.
    auto rounded = path;
    // A caller who adds a zigzag to a path with sharp corners loses those corners, so shapes that
    // must stay sharp belong in a path of their own.
    LfoWavePath::makeUpDownSlider (rounded, 0.5f, area);
    EXPECT_EQ (verticesOf (rounded).subPaths, 2);
    for (auto p : verticesOf (rounded).points)
        EXPECT_NE (p, juce::Point<float> (5.0f, 5.0f));
}

TEST (LfoWavePath, TheInvertedTriangleReplacesWhatThePathHeld)
{
    juce::Path path;
    // If the rectangle survived, it would show as a second sub-path with four more vertices.
    // Unlike the makers above, this function starts the path afresh.
    path.addRectangle (0.0f, 0.0f, 500.0f, 500.0f);
    juce::Rectangle<float> frame (0.0f, 0.0f, 100.0f, 100.0f);
    float unused = 7.0f;
    LfoWavePath::drawTriRevPath (path, frame, unused);

    const auto v = verticesOf (path);
    ASSERT_EQ (v.points.size(), 3u);
    EXPECT_EQ (v.subPaths, 1);
    expectNear (v.points[0], { 0.0f, 16.5f }, "left");
    expectNear (v.points[1], { 50.0f, 89.5f }, "apex");
    expectNear (v.points[2], { 100.0f, 16.5f }, "right");
}
