/*
 * Checks curve tables that live in one shared object against closed formulas. The formulas are
 * sampled and interpolated in the same way as the tables, so the tolerances need only cover
 * rounding. Each test reaches the object through a SharedResourcePointer, which creates it for the
 * first holder and deletes it with the last. The list of curves serves as reference both for the
 * plain tables and for the signed depth shaping.
 */
#include "dsp/Scurve.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace scurvetest
{
// Any pair of positive exponents keeps the ends fixed: 0 gives 0, and 1 gives 3 - 2 = 1.
double smooth (double x, double a, double b) { return 3.0 * std::pow (x, a) - 2.0 * std::pow (x, b); }

struct Curve
{
    const char* name;
    // A pointer to member, so that one list of curves can be read from whichever Scurve a test
    // holds.
    Scurve::Table Scurve::*table;
    double (*f) (double);
};

// The order matters: the depth test picks its law by index here, and the double table6 is compared
// with entry 0.
const Curve curves[] = {
    { "table0", &Scurve::table0, [] (double x) { return smooth (x, 2.3, 3.3); } },
    { "table1", &Scurve::table1, [] (double x) { return x * x * x; } },
    { "table2", &Scurve::table2, [] (double x) { return x * x * x * x; } },
    { "table3", &Scurve::table3, [] (double x) { return smooth (x, 1.6, 2.4); } },
    { "table4", &Scurve::table4, [] (double x) { return smooth (x, 3.2, 4.8); } },
    { "table5", &Scurve::table5, [] (double x) { return (std::pow (256.0, x) - 1.0) / 255.0; } },
};

// The curve sampled at i / 127 and read with clamped linear interpolation.
double sampled (double (*f) (double), double x)
{
    // For x = 0.5, p is 63.5 and the result lies halfway between samples 63 and 64. Capping i at
    // 126 lets x = 1 read the last segment with a fraction of 1, which gives f (1) and not a point
    // past the end.
    const auto p = 127.0 * juce::jlimit (0.0, 1.0, x);
    const auto i = std::min (std::floor (p), 126.0);
    return f (i / 127.0) + (p - i) * (f ((i + 1.0) / 127.0) - f (i / 127.0));
}

// Reads seven tables at 1001 points in a fixed order, so that two objects can be compared by
// comparing vectors.
std::vector<double> readAll (const Scurve& s)
{
    std::vector<double> values;
    for (int i = 0; i <= 1000; ++i)
    {
        const auto x = (float) i / 1000.0f;
        for (const auto& c : curves)
            values.push_back ((s.*c.table).processSample (x));
        values.push_back (s.table6.processSample (x));
    }
    return values;
}
} // namespace scurvetest

using namespace scurvetest;

TEST (Scurve, EveryCurveFollowsItsLawAndRisesFromZeroToOne)
{
    juce::SharedResourcePointer<Scurve> scurve;

    for (const auto& c : curves)
    {
        const auto& table = scurve.get().*c.table;
        // The ends must be exact, and inputs outside 0 to 1 must hold the end values.
        EXPECT_EQ (table.processSample (0.0f), 0.0f) << c.name;
        EXPECT_EQ (table.processSample (1.0f), 1.0f) << c.name;
        EXPECT_EQ (table.processSample (-0.3f), 0.0f) << c.name;
        EXPECT_EQ (table.processSample (1.7f), 1.0f) << c.name;

        auto previous = 0.0f;
        for (int i = 0; i <= 1000; ++i)
        {
            const auto x = (float) i / 1000.0f;
            const auto y = table.processSample (x);
            ASSERT_NEAR (y, sampled (c.f, x), 2e-6) << c.name << " at " << x;
            ASSERT_GE (y, previous) << c.name << " at " << x;
            previous = y;
        }
    }

    EXPECT_EQ (scurve->table6.processSample (0.0), 0.0);
    EXPECT_EQ (scurve->table6.processSample (1.0), 1.0);
    EXPECT_EQ (scurve->table6.processSample (2.0), 1.0);
    for (int i = 0; i <= 1000; ++i)
        ASSERT_NEAR (scurve->table6.processSample (i / 1000.0), sampled (curves[0].f, i / 1000.0), 1e-12) << i;
}

TEST (Scurve, ReadsTheWorkedValuesAtTheMiddle)
{
    juce::SharedResourcePointer<Scurve> scurve;

    // The cases keep references into the shared object, so scurve has to outlive them. As an
    // example, table1 at 0.5 averages (63/127)³ = 0.122070 and (64/127)³ = 0.127976, which gives
    // 0.125023 where the exact cube is 0.125.
    const struct
    {
        const Scurve::Table& table;
        double expected;
    } cases[] = {
        { scurve->table0, 0.406135 }, { scurve->table1, 0.125023 }, { scurve->table2, 0.062523 },
        { scurve->table3, 0.610692 }, { scurve->table4, 0.254693 }, { scurve->table5, 0.058838 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.table.processSample (0.5f), c.expected, 1e-6) << c.expected;

    // The double table reads the same interpolated middle; the exact curve lies a little below it.
    EXPECT_NEAR (scurve->table6.processSample (0.5), 0.406135, 1e-6);
    EXPECT_NEAR (smooth (0.5, 2.3, 3.3), 0.406126, 1e-6);
}

TEST (Scurve, DepthIsShapedWithItsSignByTheCurveOfItsNumber)
{
    juce::SharedResourcePointer<Scurve> scurve;

    // Curve number -> the law its depth follows.
    const struct
    {
        // Curve numbers are not table numbers: 4 and 5 use law 0, 6 uses law 5, and the
        // out-of-range 7 and -1 fall back to law 0.
        int curveNumber;
        int law;
    } selections[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 0 }, { 5, 0 }, { 6, 5 }, { 7, 0 }, { -1, 0 } };

    const float depths[] = { 0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.9f, -0.9f, 1.0f, -1.0f, 1.5f, -1.5f };

    for (const auto& s : selections)
    {
        for (const auto d : depths)
        {
            // The magnitude is shaped first and the sign put back after, so -0.5 mirrors 0.5; a
            // depth of ±1.5 is held at ±1.
            const auto magnitude = sampled (curves[s.law].f, std::abs (d));
            const auto expected = d < 0.0f ? -magnitude : magnitude;
            EXPECT_NEAR (scurve->shapeDepth (s.curveNumber, d), expected, 2e-6) << "curve " << s.curveNumber << " depth " << d;
        }
    }

    EXPECT_NEAR (scurve->shapeDepth (0, -0.5f), -0.406135f, 1e-6f);
    EXPECT_NEAR (Scurve::shapeSigned (scurve->table4, -0.5f), -0.254693f, 1e-6f);
    // A NaN depth must come out as zero and not spread into the signal.
    EXPECT_EQ (Scurve::shapeSigned (scurve->table0, std::nanf ("")), 0.0f);
}

TEST (Scurve, HoldersShareOneObjectAndTheLastOneFreesIt)
{
    // Declared outside the inner scope, because the contents must survive the object they were
    // read from.
    std::vector<double> firstContents;
    {
        juce::SharedResourcePointer<Scurve> first;
        ASSERT_EQ (first.getReferenceCount(), 1) << "another holder is alive; the lifetime cannot be observed";
        firstContents = readAll (*first);

        // Counting starts only after readAll has grown its vector, so that those allocations are
        // not charged to the second holder.
        qotest::AllocationCounter allocations;
        juce::SharedResourcePointer<Scurve> second;
        EXPECT_EQ (&second.get(), &first.get());
        EXPECT_EQ (allocations.getCount(), 0u) << "a second holder must not build anything";

        // Reading allocates nothing either, so the audio thread may shape depths freely.
        EXPECT_NE (second->shapeDepth (6, -0.7f), 0.0f);
        EXPECT_EQ (allocations.getCount(), 0u);
    }

    // By now both holders are gone. The counter has to exist before the new pointer, or the
    // rebuild would go uncounted.
    qotest::AllocationCounter allocations;
    juce::SharedResourcePointer<Scurve> later;
    EXPECT_EQ (later.getReferenceCount(), 1);
    EXPECT_GT (allocations.getCount(), 0u) << "the holder after the last one must build a fresh object";
    EXPECT_EQ (readAll (*later), firstContents);
}
