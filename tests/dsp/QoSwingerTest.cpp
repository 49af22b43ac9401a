#include "dsp/QoSwinger.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using Swinger = qo::qodsp::QoSwinger<float>;

/** The warp the table samples: inside each pair of steps the first lasts s steps and the
    second 2 - s; pair boundaries stay put. */
double analyticWarp (double phase, double s)
{
    const auto x = phase * 8.0;
    const auto pair = std::floor (x);
    const auto u = 2.0 * (x - pair);
    const auto y = u < s ? u / s : 1.0 + (u - s) / (2.0 - s);
    return (2.0 * pair + y) / 16.0;
}

/** Phases that lie between two table points on one straight segment of the warp, i.e. with
    no kink (a pair boundary or the boundary at s inside a pair) between their two neighbours. */
std::vector<double> phasesBetweenKinks (double s)
{
    std::vector<double> phases;
    for (int k = 0; k < Swinger::numPoints - 1; k += 7)
    {
        const auto lo = k / 511.0, hi = (k + 1) / 511.0;
        bool kinked = false;
        for (int pair = 0; pair <= 8; ++pair)
            for (auto kink : { pair / 8.0, (2.0 * pair + s) / 16.0 })
                kinked = kinked || (kink > lo - 1e-9 && kink < hi + 1e-9);
        if (! kinked)
            phases.push_back (lo + 0.37 * (hi - lo));
    }
    return phases;
}
} // namespace

TEST (QoSwinger, ReadsTheWarpBetweenTheTableKinks)
{
    for (const auto s : { 0.51f, 1.0f, 1.49f })
    {
        SCOPED_TRACE (s);
        Swinger swinger;
        swinger.amount = s;
        swinger.updateSwingTable();

        const auto phases = phasesBetweenKinks (s);
        ASSERT_GT (phases.size(), 50u);
        for (const auto phase : phases)
            EXPECT_NEAR (swinger.warp ((float) phase), analyticWarp (phase, s), 2e-6) << "phase " << phase;
    }
}

TEST (QoSwinger, WorkedPointsOfTheSwungSteps)
{
    // Amount 1.49: even steps last 1.49 steps, odd ones 0.51; the boundary inside the first
    // pair moves from 1/16 to 1.49/16, the pair boundaries stay at 2/16, 4/16, ...
    Swinger swinger;
    swinger.amount = 1.49f;
    swinger.updateSwingTable();

    struct Case { double phase, warped; };
    const Case cases[] = {
        { 0.0, 0.0 },
        { 0.5 / 16.0, 0.5 / 1.49 / 16.0 },              // halfway into the long step
        { 1.245 / 16.0, 1.245 / 1.49 / 16.0 },          // inside the long step
        { 1.745 / 16.0, (1.0 + 0.255 / 0.51) / 16.0 },  // inside the short step
        { 5.0 / 16.0, (4.0 + 1.0 / 1.49) / 16.0 },
        { 1.0, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (swinger.warp ((float) c.phase), c.warped, 3e-4) << "phase " << c.phase;
}

TEST (QoSwinger, StraightAmountIsTheIdentityAndShuffleMapsOntoTheRange)
{
    Swinger swinger;
    EXPECT_FLOAT_EQ (swinger.warp (0.7f), 0.0f) << "all zeros until the first update";
    swinger.updateSwingTable();
    for (int i = 0; i <= 1000; ++i)
        EXPECT_NEAR (swinger.warp ((float) i / 1000.0f), (float) i / 1000.0f, 1e-6f);

    struct Case { float curve, amount; };
    const Case cases[] = { { 0.5f, 1.0f }, { 0.0f, 0.51f }, { 1.0f, 1.49f }, { 0.25f, 0.755f }, { 0.75f, 1.245f } };
    for (const auto& c : cases)
        EXPECT_NEAR (Swinger::amountForShuffleCurve (c.curve), c.amount, 1e-6f) << c.curve;
    EXPECT_EQ (Swinger::amountForShuffleCurve (0.5f), 1.0f) << "exactly straight at the centre";
}

TEST (QoSwinger, RebuildsOnlyWhenTheAmountChangesAndNeverAllocates)
{
    Swinger swinger;
    swinger.amount = 1.3f;
    qotest::AllocationCounter counter;
    swinger.updateSwingTable();
    const auto before = swinger.warp (0.1f);

    swinger.amount = 1.3f;
    swinger.updateSwingTable();
    EXPECT_EQ (swinger.warp (0.1f), before);

    swinger.amount = 0.7f;
    swinger.updateSwingTable();
    EXPECT_NEAR (swinger.warp (0.1f), analyticWarp (0.1, 0.7), 1e-4);

    swinger.interpolate = false;
    EXPECT_FLOAT_EQ (swinger.warp (0.1f), swinger.warp (51.5f / 511.0f)) << "without interpolation the lower point";
    EXPECT_EQ (counter.getCount(), 0u);
}

TEST (QoSwinger, PhasesJustOutsideTheRangeStayInsideTheTable)
{
    Swinger swinger;
    swinger.updateSwingTable();
    EXPECT_NEAR (swinger.warp (1.0000001f), 1.0f, 1e-4f);
    EXPECT_NEAR (swinger.warp (-1e-7f), 0.0f, 1e-4f);
}

TEST (QoSwinger, WarpingABlockInPlaceGivesEachPhasesWarpBitForBit)
{
    Swinger swinger;
    swinger.amount = 1.31f;
    swinger.updateSwingTable();

    // Phases across the cycle, a rounding step outside it, far outside it and a NaN; the odd
    // length leaves a tail after the blocks of four.
    std::vector<float> phases { -1e-7f, -3.0f, 1.0000001f, 7.5f, std::nanf (""), 1.0f, 0.0f };
    for (int k = 0; k < 1000; ++k)
        phases.push_back ((float) k / 997.0f);

    for (const auto interpolate : { true, false })
    {
        swinger.interpolate = interpolate;
        auto warped = phases;
        swinger.warpInPlace (warped.data(), (int) warped.size());
        for (size_t i = 0; i < phases.size(); ++i)
        {
            const auto expected = swinger.warp (phases[i]);
            EXPECT_EQ (std::memcmp (&warped[i], &expected, sizeof (float)), 0) << "phase " << phases[i];
        }
    }
}
