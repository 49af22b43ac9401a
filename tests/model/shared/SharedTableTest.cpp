/*
 * Compares the lookup tables of one shared object with independent formulas. The laws array pairs
 * a table member with its formula and input range; sampledLaw turns the formula into what a
 * 128-point table with linear interpolation should return, and the tests read the real table at
 * the same input. The worked values and the end points guard against an error common to both
 * sides. The last test follows the shared object's life, from the first holder to a rebuild after
 * the last one has gone, and needs a moment when no other holder exists.
 */
#include "model/shared/SharedTable.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace sharedtabletest
{
using Table = juce::dsp::LookupTableTransform<float>;

// The laws in their mathematical form (powers of 300, 600, 2 and 6 rather than the
// single-precision exponentials the tables are built with), evaluated in double precision.
double rise300 (double x) { return (std::pow (300.0, x) - 1.0) / 299.0; }
// Like its neighbours it is scaled to run from 0 at x = 0 to 1 at x = 1, so a law such as 0.005 +
// 0.995 * rise600 starts at 0.005 and ends at 1.
double rise600 (double x) { return (std::pow (600.0, x) - 1.0) / 599.0; }
// At 0.5 this gives (6.277 - 1) / (39.397 - 1), about 0.1374. earlyRise is the same curve turned
// by half a turn, 1 - lateRise (1 - x), and gives 0.8626 there.
double lateRise (double x) { return (std::pow (2.0, 5.3 * x) - 1.0) / (std::pow (2.0, 5.3) - 1.0); }
double earlyRise (double x) { return (1.0 - std::pow (2.0, -5.3 * x)) / (1.0 - std::pow (2.0, -5.3)); }

// A fourth-order Padé approximation of 20^x, scaled like the others. The approximation error is
// part of the expected result: at x = 1 it gives 0.99896, not 1, and an exact exponential would
// miss the tolerance there.
double padeExp20 (double x)
{
    const auto y = x * std::log (20.0);
    const auto y2 = y * y, y3 = y2 * y, y4 = y3 * y;
    const auto e = (1680.0 + 840.0 * y + 180.0 * y2 + 20.0 * y3 + y4) / (1680.0 - 840.0 * y + 180.0 * y2 - 20.0 * y3 + y4);
    return (e - 1.0) / 19.0;
}

// The table is a pointer to member, so one static list serves whichever SharedTable object is
// alive. The formula is a plain function pointer, which means that lambdas in the list cannot
// capture anything.
struct Law
{
    const char* name;
    Table SharedTable::*table;
    double (*f) (double);
    // Most tables take 0 to 1; lut11 overrides this with -1 to 1.
    double minInput = 0.0, maxInput = 1.0;
};

const Law laws[] = {
    { "lut0", &SharedTable::lut0, [] (double x) { return 0.01 + 19.99 * rise300 (x); } },
    { "lut1", &SharedTable::lut1, [] (double x) { return 0.01 + 9.99 * rise300 (x); } },
    { "lut2", &SharedTable::lut2, [] (double x) { return 0.01 + 63.99 * rise300 (x); } },
    { "lut3", &SharedTable::lut3, [] (double x) { return 0.0001 + 0.4999 * rise600 (x); } },
    { "lut4", &SharedTable::lut4, [] (double x) { return 0.005 + 0.995 * rise600 (x); } },
    { "lut5", &SharedTable::lut5, [] (double x) { return 1.0 - x; } },
    { "lut6", &SharedTable::lut6, [] (double x) { return 1.0 - earlyRise (x); } },
    { "lut7", &SharedTable::lut7, [] (double x) { return 1.0 - lateRise (x); } },
    { "lut8", &SharedTable::lut8, [] (double x) { return x; } },
    { "lut9", &SharedTable::lut9, lateRise },
    { "lut10", &SharedTable::lut10, earlyRise },
    { "lut11", &SharedTable::lut11, [] (double x) { return (std::copysign (x * x, x) + 1.0) * 0.5; }, -1.0, 1.0 },
    { "lut12", &SharedTable::lut12, [] (double x) { return std::sqrt (x); } },
    { "lut13", &SharedTable::lut13,
      [] (double x) { return 0.67 + 0.66333336 * (x <= 0.5 ? 1.0 - std::pow (2.0 * x, 3.0) : std::pow (2.0 * x - 1.0, 3.0)); } },
    { "lut14", &SharedTable::lut14, [] (double x) { return std::pow (x, 1.8); } },
    { "lut15", &SharedTable::lut15, [] (double x) { return x * x * (3.0 - 2.0 * x); } },
    { "lut16", &SharedTable::lut16, rise300 },
    { "lut17", &SharedTable::lut17, padeExp20 },
    { "lut18", &SharedTable::lut18, [] (double x) { return 0.005 + 0.375 * (std::pow (6.0, x) - 1.0) / 5.0; } },
};

// Returns a reference into the static array, so it stays valid. An unknown name throws, which
// makes a misspelt case fail instead of testing some other table.
const Law& lawNamed (const std::string& name)
{
    for (const auto& law : laws)
        if (name == law.name)
            return law;
    throw std::invalid_argument (name);
}

// The law sampled at 128 points and read with clamped linear interpolation.
double sampledLaw (const Law& law, double x)
{
    const auto span = law.maxInput - law.minInput;
    // Position in table steps, 0 to 127. For the square root at x = 0.5 it is 63.5, halfway
    // between 0.704317 and 0.709885, so the result is 0.707101 where the exact root is 0.707107.
    const auto p = 127.0 * (juce::jlimit (law.minInput, law.maxInput, x) - law.minInput) / span;
    // The cap matters at the upper end: there p is 127, and the segment from 126 to 127 is read
    // with a fraction of 1 instead of evaluating the law beyond its range.
    const auto i = std::min (std::floor (p), 126.0);
    const auto y0 = law.f (law.minInput + i * span / 127.0);
    const auto y1 = law.f (law.minInput + (i + 1.0) * span / 127.0);
    return y0 + (p - i) * (y1 - y0);
}

// A relative part plus a small absolute one. For 20 it allows about 2e-4; for an expected 0 the
// relative part vanishes and 1e-7 remains.
double tolerance (double expected) { return 1e-5 * std::abs (expected) + 1e-7; }

// Collects 1001 readings per table in the order of the laws, so the contents of two objects can be
// compared after the first has been destroyed.
std::vector<float> readAll (const SharedTable& tables)
{
    std::vector<float> values;
    for (const auto& law : laws)
        for (int i = 0; i <= 1000; ++i)
            values.push_back ((tables.*law.table).processSample ((float) (law.minInput + (law.maxInput - law.minInput) * i / 1000.0)));
    return values;
}
} // namespace sharedtabletest

using namespace sharedtabletest;

TEST (SharedTable, EveryTableFollowsItsLawOnAndBetweenItsPoints)
{
    juce::SharedResourcePointer<SharedTable> tables;

    for (const auto& law : laws)
    {
        for (int i = 0; i <= 1000; ++i)
        {
            // The input is rounded to float first, and the expected value is computed from that
            // same float, so the rounding of x is not mistaken for a table error. The two ends
            // fall on sample points and the inputs in between fall between them, as 1000 and 127
            // share no factor.
            const auto x = (float) (law.minInput + (law.maxInput - law.minInput) * i / 1000.0);
            const auto expected = sampledLaw (law, (double) x);
            ASSERT_NEAR ((tables.get().*law.table).processSample (x), expected, tolerance (expected)) << law.name << " at " << x;
        }
    }
}

TEST (SharedTable, InputsOutsideTheRangeReadTheEndPoints)
{
    juce::SharedResourcePointer<SharedTable> tables;

    for (const auto& law : laws)
    {
        const auto& table = tables.get().*law.table;
        const auto low = law.f (law.minInput), high = law.f (law.maxInput);
        EXPECT_NEAR (table.processSample ((float) law.minInput - 0.5f), low, tolerance (low)) << law.name;
        EXPECT_NEAR (table.processSample ((float) law.minInput), low, tolerance (low)) << law.name;
        EXPECT_NEAR (table.processSample ((float) law.maxInput), high, tolerance (high)) << law.name;
        EXPECT_NEAR (table.processSample ((float) law.maxInput + 1.0f), high, tolerance (high)) << law.name;
    }

    // Literal end values, independent of the formulas above: 0.01 + 19.99 * 0 and 0.01 + 19.99 *
    // 1.
    EXPECT_NEAR (tables->lut0.processSample (-0.5f), 0.01f, 1e-7f);
    EXPECT_NEAR (tables->lut0.processSample (2.0f), 20.0f, 2e-5f);
}

TEST (SharedTable, ReadsTheWorkedValues)
{
    juce::SharedResourcePointer<SharedTable> tables;

    struct Case
    {
        const char* table;
        float x;
        double expected;
    };

    // These are interpolated readings, not exact law values. For lut13 at 0.5 the neighbours are
    // 0.685547 at point 63 and 0.67 at point 64, and their mean is 0.677773, although the law
    // itself gives 0.67.
    const Case cases[] = {
        { "lut0", 0.5f, 1.10142 },      { "lut1", 0.5f, 0.555436 },     { "lut2", 0.5f, 3.50374 },
        { "lut3", 0.5f, 0.0197143 },    { "lut4", 0.5f, 0.0440403 },    { "lut6", 0.5f, 0.137443 },
        { "lut7", 0.5f, 0.862557 },     { "lut9", 0.5f, 0.137443 },     { "lut10", 0.5f, 0.862557 },
        { "lut12", 0.5f, 0.707101 },    { "lut13", 0.5f, 0.677773 },    { "lut14", 0.5f, 0.287187 },
        { "lut15", 0.5f, 0.5 },         { "lut16", 0.5f, 0.0545982 },   { "lut17", 0.5f, 0.18276 },
        { "lut18", 0.5f, 0.113716 },    { "lut11", -1.0f, 0.0 },        { "lut11", 0.0f, 0.5 },
        { "lut11", -0.5f, 0.374977 },   { "lut11", 1.0f, 1.0 },         { "lut13", 0.0f, 1.3333334 },
        { "lut13", 1.0f, 1.3333334 },   { "lut13", 0.25f, 1.25037 },    { "lut13", 0.75f, 0.752963 },
        { "lut17", 1.0f, 0.99896 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR ((tables.get().*lawNamed (c.table).table).processSample (c.x), c.expected, tolerance (c.expected))
            << c.table << " at " << c.x;

    // The rounded cubic never reaches 0.67 on a sample point: the middle is read between them.
    EXPECT_GT (tables->lut13.processSample (63.0f / 127.0f), 0.685f);
}

TEST (SharedTable, MirroredShapesAddUpToOne)
{
    juce::SharedResourcePointer<SharedTable> tables;

    // The paired laws are complements by definition. At 0.5, for example, lut6 reads 0.137443 and
    // lut10 reads 0.862557.
    for (int i = 0; i <= 127; ++i)
    {
        const auto x = (float) i / 127.0f;
        EXPECT_NEAR (tables->lut6.processSample (x) + tables->lut10.processSample (x), 1.0f, 1e-6f) << x;
        EXPECT_NEAR (tables->lut7.processSample (x) + tables->lut9.processSample (x), 1.0f, 1e-6f) << x;
        EXPECT_NEAR (tables->lut5.processSample (x) + tables->lut8.processSample (x), 1.0f, 1e-6f) << x;
    }
}

TEST (SharedTable, HoldersShareOneObjectAndTheLastOneFreesIt)
{
    // Lives outside the block because it must outlast both holders; leaving the block releases
    // them and with them the shared object.
    std::vector<float> firstContents;
    {
        juce::SharedResourcePointer<SharedTable> first;
        ASSERT_EQ (first.getReferenceCount(), 1) << "another holder is alive; the lifetime cannot be observed";
        // Read before the counter starts, because filling the vector allocates.
        firstContents = readAll (*first);

        qotest::AllocationCounter allocations;
        juce::SharedResourcePointer<SharedTable> second;
        EXPECT_EQ (&second.get(), &first.get());
        EXPECT_EQ (second.getReferenceCount(), 2);
        EXPECT_EQ (allocations.getCount(), 0u) << "a second holder must not build anything";
    }

    // The counter has to exist before the new holder, or the rebuild would go uncounted. The
    // readings further down allocate too, but the count has been checked by then.
    qotest::AllocationCounter allocations;
    juce::SharedResourcePointer<SharedTable> later;
    EXPECT_EQ (later.getReferenceCount(), 1);
    EXPECT_GT (allocations.getCount(), 0u) << "the holder after the last one must build a fresh object";
    EXPECT_EQ (readAll (*later), firstContents);
}
