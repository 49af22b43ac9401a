/*
 * Checks how a shaper record turns the shape editor's stored properties into points and hands them
 * to the engine. A writer (the loader, a reset or a drawn shape) leaves a pending shape;
 * takePendingPoints moves it into activePoints and reports whether there was one. Because a new
 * record already has the default shape pending, the loader tests take that one first, so that a
 * later successful take can only come from the call under test. The last two tests go up a level,
 * to the model's array of shapers and the unit names that tie a shaper to its part of the saved
 * state.
 */
#include "BoundModModel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{
using Points = std::vector<ShaperPoint>;
using Properties = std::vector<std::pair<juce::String, juce::var>>;

// The shape the loader and resetPointStates fall back on. Its two points are also the per-point
// defaults seen below: a missing first point reads (0, 0, 0), a missing second or third one (0.5,
// 1, 0).
const Points defaultShape { { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } };

// Properties are set by name, so a repeated name would overwrite the earlier one and lower the
// property count, on which the number of loaded points depends.
juce::ValueTree editorTree (const Properties& properties)
{
    juce::ValueTree tree ("editorvt");
    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);
    return tree;
}

Points toPoints (const ShaperData::PointList& list) { return Points (list.begin(), list.end()); }

/** Takes the shape the record hands over, as the engine does at the start of a block. */
Points takeShape (ShaperData& shaper)
{
    // This expectation is not fatal: if nothing was pending, the points returned are those of the
    // previous take, and the caller's comparison still runs.
    EXPECT_TRUE (shaper.takePendingPoints()) << "every writer hands a shape over";
    return toPoints (shaper.activePoints());
}
} // namespace

// Found by argument-dependent lookup, so failures print points rather than bytes.
static std::ostream& operator<< (std::ostream& os, const ShaperPoint& p)
{
    return os << "(" << p.x << ", " << p.y << ", " << p.curve << ")";
}

TEST (ShaperData, LoaderReadsThePointsTheShapeEditorStores)
{
    struct Case
    {
        const char* what;
        Properties properties;
        Points expected;
    };

    // The point count follows from the total number of properties divided by three, rounded down,
    // whatever their names: 5 / 3 gives 1, too few for a shape, so the default appears; 7 / 3
    // gives 2; 9 / 3 gives 3, where the third point has no properties of its own and reads (0.5,
    // 1, 0). Values are converted but not limited: x = 1.5 stays 1.5, the text "-0.25" becomes a
    // number, "abc" becomes 0 and true becomes 1.
    const Case cases[] = {
        { "two points",
          { { "M_F0_s_x1", 0.0 }, { "M_F0_s_y1", 0.2 }, { "M_F0_s_c1", 0.0 },
            { "M_F0_s_x2", 0.4 }, { "M_F0_s_y2", 0.9 }, { "M_F0_s_c2", -0.5 } },
          { { 0.0f, 0.2f, 0.0f }, { 0.4f, 0.9f, -0.5f } } },
        { "property order does not matter, names do",
          { { "M_F0_s_c2", 0.25 }, { "M_F0_s_x2", 0.75 }, { "M_F0_s_y2", 0.5 },
            { "M_F0_s_c1", 0.1 }, { "M_F0_s_x1", 0.0 }, { "M_F0_s_y1", 1.0 } },
          { { 0.0f, 1.0f, 0.1f }, { 0.75f, 0.5f, 0.25f } } },
        { "five properties give the default shape",
          { { "M_F0_s_x1", 0.3 }, { "M_F0_s_y1", 0.3 }, { "M_F0_s_c1", 0.3 }, { "M_F0_s_x2", 0.3 }, { "M_F0_s_y2", 0.3 } },
          defaultShape },
        { "seven properties give two points",
          { { "M_F0_s_x1", 0.0 }, { "M_F0_s_y1", 0.5 }, { "M_F0_s_c1", 0.0 },
            { "M_F0_s_x2", 0.5 }, { "M_F0_s_y2", 0.25 }, { "M_F0_s_c2", 0.0 }, { "other", 1.0 } },
          { { 0.0f, 0.5f, 0.0f }, { 0.5f, 0.25f, 0.0f } } },
        { "unrelated properties count, their points take the defaults",
          { { "M_F0_s_x1", 0.0 }, { "M_F0_s_y1", 0.2 }, { "M_F0_s_c1", 0.0 },
            { "M_F0_s_x2", 0.4 }, { "M_F0_s_y2", 0.9 }, { "M_F0_s_c2", -0.5 },
            { "u1", 7.0 }, { "u2", 7.0 }, { "u3", 7.0 } },
          { { 0.0f, 0.2f, 0.0f }, { 0.4f, 0.9f, -0.5f }, { 0.5f, 1.0f, 0.0f } } },
        { "missing points read their defaults",
          { { "a", 1.0 }, { "b", 1.0 }, { "c", 1.0 }, { "d", 1.0 }, { "e", 1.0 }, { "f", 1.0 } },
          defaultShape },
        { "names without the unit's head are not this unit's points",
          { { "s_x1", 0.1 }, { "s_y1", 0.1 }, { "s_c1", 0.1 }, { "s_x2", 0.2 }, { "s_y2", 0.2 }, { "s_c2", 0.2 } },
          defaultShape },
        { "values are stored as read, text included",
          { { "M_F0_s_x1", 1.5 }, { "M_F0_s_y1", "-0.25" }, { "M_F0_s_c1", -3.0 },
            { "M_F0_s_x2", "abc" }, { "M_F0_s_y2", true }, { "M_F0_s_c2", 2 } },
          { { 1.5f, -0.25f, -3.0f }, { 0.0f, 1.0f, 2.0f } } },
    };

    for (const auto& c : cases)
    {
        ShaperData shaper;
        shaper.setPrmHead ("M_F0_");
        // Drops the default shape that a new record has pending. Without this, the take after the
        // load would succeed even if the loader handed nothing over, and the cases expecting the
        // default shape would prove nothing.
        shaper.takePendingPoints();
        shaper.loadPointStatesFromEditorVt (editorTree (c.properties));
        EXPECT_EQ (takeShape (shaper), c.expected) << c.what;
    }
}

TEST (ShaperData, InvalidTreesAndOversizedTreesStaySafe)
{
    ShaperData shaper;
    shaper.setPrmHead ("M_F1_");
    shaper.takePendingPoints();

    // An invalid tree has no properties, so it counts as too few points and still hands over the
    // default shape.
    shaper.loadPointStatesFromEditorVt (juce::ValueTree());
    EXPECT_EQ (takeShape (shaper), defaultShape);

    // A damaged file with more points than any drawn shape keeps the first maxPoints.
    juce::ValueTree huge ("editorvt");
    // x encodes the point number (n / 1000), so the last x kept shows that the points come from
    // the front of the list and that the 100 surplus ones at the end are dropped.
    for (int n = 1; n <= ShaperData::maxPoints + 100; ++n)
    {
        huge.setProperty ("M_F1_s_x" + juce::String (n), n / 1000.0, nullptr);
        huge.setProperty ("M_F1_s_y" + juce::String (n), 0.5, nullptr);
        huge.setProperty ("M_F1_s_c" + juce::String (n), 0.0, nullptr);
    }
    shaper.loadPointStatesFromEditorVt (huge);
    const auto points = takeShape (shaper);
    // Fatal on a mismatch, because the next line reads the last element and an empty list has
    // none.
    ASSERT_EQ ((int) points.size(), ShaperData::maxPoints);
    EXPECT_FLOAT_EQ (points.back().x, ShaperData::maxPoints / 1000.0f);
}

TEST (ShaperData, EveryHandOverIsTakenOnceEvenWhenTheShapeIsUnchanged)
{
    ShaperData shaper;
    // Must come before the first take: the default shape is pending at this stage but not yet
    // active.
    EXPECT_TRUE (shaper.activePoints().empty()) << "the engine plays nothing before its first take";
    EXPECT_EQ (takeShape (shaper), defaultShape) << "a new record hands over the default shape";
    EXPECT_FALSE (shaper.takePendingPoints());

    // The default shape is already active here, yet the reset hands it over again. A writer that
    // skipped unchanged shapes would make this take fail.
    shaper.resetPointStates();
    EXPECT_EQ (takeShape (shaper), defaultShape);
    shaper.loadPointStatesFromEditorVt ({});
    EXPECT_EQ (takeShape (shaper), defaultShape);

    ShaperData::PointList drawn;
    drawn.push_back ({ 0.0f, 0.3f, 0.2f });
    drawn.push_back ({ 0.25f, 0.6f, -0.2f });
    drawn.push_back ({ 0.75f, 0.1f, 0.0f });
    // Three hand-overs without a take between them. The middle one is the default shape and the
    // last equals the first, so one successful take followed by a failing one shows that they
    // replace each other instead of queueing up.
    shaper.handOverPoints (drawn);
    shaper.resetPointStates();
    shaper.handOverPoints (drawn);

    {
        // Counts heap allocations during the takes. The lists are compared directly here, since
        // toPoints would build a vector and spoil the expected count of zero.
        qotest::AllocationCounter counter;
        EXPECT_TRUE (shaper.takePendingPoints()) << "only the newest of several hand-overs is taken";
        EXPECT_TRUE (shaper.activePoints() == drawn);
        EXPECT_FALSE (shaper.takePendingPoints());
        EXPECT_TRUE (shaper.activePoints() == drawn) << "the taken shape stays until the next take";
        EXPECT_EQ (counter.getCount(), 0u);
    }
}

TEST (ShaperData, StateLoadReloadsOnlyTheShapersItHolds)
{
    // Builds one unit's six editor properties, enough for two points. Only y1 differs between the
    // trees, which tells the units' shapes apart.
    const auto shapeTree = [] (const char* head, double y1)
    {
        const juce::String h (head);
        return editorTree ({ { h + "s_x1", 0.0 }, { h + "s_y1", y1 }, { h + "s_c1", 0.0 },
                             { h + "s_x2", 0.5 }, { h + "s_y2", 0.0 }, { h + "s_c2", 0.0 } });
    };

    auto model = std::make_unique<ModDataHandler>();
    ShaperData::PointList drawn;
    drawn.push_back ({ 0.0f, 0.125f, 0.0f });
    drawn.push_back ({ 0.5f, 0.875f, 0.0f });
    drawn.push_back ({ 0.75f, 0.5f, 0.0f });
    // Gives the shapers a three-point shape that neither the loaded trees nor the default contain,
    // and leaves nothing pending. A later take then succeeds only where the load handed something
    // over.
    for (auto& shaper : model->shapers)
    {
        shaper.handOverPoints (drawn);
        shaper.takePendingPoints();
    }

    // Unit 0 carries a shape, unit 1 a unit tree without one, units 2 and 3 are absent.
    // Unit 3's shape sits under the wrong head, so it belongs to no unit.
    juce::ValueTree loaded ("modmain");
    juce::ValueTree unit0 ("M_F0_"), unit1 ("M_F1_"), stray ("M_X3_");
    unit0.appendChild (shapeTree ("M_F0_", 0.75), nullptr);
    stray.appendChild (shapeTree ("M_F3_", 0.25), nullptr);
    loaded.appendChild (unit0, nullptr);
    loaded.appendChild (unit1, nullptr);
    loaded.appendChild (stray, nullptr);

    model->loadShaperPointsFromVt (loaded);

    EXPECT_EQ (takeShape (model->shapers[0]), (Points { { 0.0f, 0.75f, 0.0f }, { 0.5f, 0.0f, 0.0f } }));
    EXPECT_EQ (takeShape (model->shapers[1]), defaultShape);
    // Shaper 4 is the spare record without a unit tree of its own. A failed take has to leave the
    // drawn shape active as well.
    for (size_t k : { 2u, 3u, 4u })
    {
        EXPECT_FALSE (model->shapers[k].takePendingPoints()) << "shaper " << k;
        EXPECT_EQ (toPoints (model->shapers[k].activePoints()), toPoints (drawn)) << "shaper " << k;
    }
}

TEST (ShaperData, EachShaperReadsItsOwnUnitsNames)
{
    auto model = std::make_unique<ModDataHandler>();
    for (size_t k = 0; k < model->shapers.size(); ++k)
    {
        // The spare fifth record is named like the fourth.
        const juce::String head (ModDataHandler::shaperHeads[juce::jmin (k, (size_t) 3)]);
        juce::ValueTree tree ("editorvt");
        // Six properties make two points even if the names do not match the record's head. A wrong
        // head would therefore show up as the default shape instead of (0.25, 0.25, 0.25) and
        // (0.5, 0.5, 0.5).
        for (const auto& stem : { "s_x", "s_y", "s_c" })
            for (int n = 1; n <= 2; ++n)
                tree.setProperty (head + stem + juce::String (n), 0.25 * n, nullptr);

        model->shapers[k].takePendingPoints();
        model->shapers[k].loadPointStatesFromEditorVt (tree);
        EXPECT_EQ (takeShape (model->shapers[k]), (Points { { 0.25f, 0.25f, 0.25f }, { 0.5f, 0.5f, 0.5f } })) << head;
    }
}
