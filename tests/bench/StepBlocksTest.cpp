#include "StepBlocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace stepblockstest
{
/** Blocks of one step per list, in order, each block's CPU time in µs; wall time twice that. */
std::vector<stepblocks::Block> blocksOf (const std::vector<std::vector<double>>& cpuUsOfSteps, int firstStep = 0)
{
    std::vector<stepblocks::Block> blocks;
    for (size_t s = 0; s < cpuUsOfSteps.size(); ++s)
        for (const auto us : cpuUsOfSteps[s])
            blocks.push_back ({ firstStep + (int) s, 2.0e-6 * us, 1.0e-6 * us });
    return blocks;
}

struct StepCase
{
    const char* what;
    std::vector<std::vector<double>> cpuUs; // the lead-in first, then one list per change
    double worstRatio, steadyCpuUs;
    int worstStep;
    double unchangedRatio;
};

TEST (StepBlocks, DearestChangingBlockAgainstTheSteadyBlockOfTheStatesAroundIt)
{
    const StepCase cases[] = {
        // Steady: the median of a step's latter half, its first blocks' hand-over left out.
        { "change to a dearer state", { { 10, 10, 10, 10 }, { 50, 20, 20, 21 } }, 50.0 / 20.5, 20.5, 1, 21.0 / 20.5 },
        // Leaving a dear state, a block is set against the state it left.
        { "change to a cheaper state", { { 40, 40, 40, 40 }, { 60, 10, 10, 10 } }, 1.5, 40, 1, 1.0 },
        // A hand-over of several blocks stands out as long as it lasts less than half the step.
        { "slow hand-over", { { 10, 10, 10, 10 }, { 30, 30, 10, 10 }, { 10, 10, 10, 10 } }, 3.0, 10, 1, 1.0 },
        { "nothing changes", { { 10, 10 }, { 10, 10 } }, 1.0, 10, 1, 1.0 },
        // Blocks that rise before any change, or once a change has settled, are the machine's,
        // not a change's; the lead-in, made once, has no repeat to be read against.
        { "a dear block in the lead-in", { { 10, 40, 10, 10 }, { 10, 10, 10, 10 } }, 1.0, 10, 1, 1.0 },
        { "a dear block once settled", { { 10, 10, 10, 10 }, { 10, 10, 10, 10, 10, 10, 10, 40 } }, 1.0, 10, 1, 4.0 },
    };
    for (const auto& c : cases)
    {
        const auto summary = stepblocks::summarise (blocksOf (c.cpuUs, -1));
        EXPECT_NEAR (summary.worstRatio, c.worstRatio, 1.0e-9) << c.what;
        EXPECT_NEAR (summary.steadyCpuUs, c.steadyCpuUs, 1.0e-9) << c.what;
        EXPECT_EQ (summary.worstStep, c.worstStep - 1) << c.what;
        EXPECT_NEAR (summary.unchangedRatio, c.unchangedRatio, 1.0e-9) << c.what;
    }
}

TEST (StepBlocks, EachChangeIsTheMedianOfItsRepeats)
{
    const std::vector<double> quiet { 10, 10, 10, 10 };
    struct RepeatCase
    {
        const char* what;
        std::vector<std::vector<double>> cpuUs; // the lead-in, then changes 0 and 1 by turns
        double worstRatio;
        int worstStep;
        double unchangedRatio;
    };
    const RepeatCase cases[] = {
        { "a cost in every repeat", { quiet, { 30, 10, 10, 10 }, quiet, { 30, 10, 10, 10 }, quiet, { 30, 10, 10, 10 }, quiet }, 3.0, 0, 1.0 },
        { "a burst in one repeat", { quiet, quiet, { 90, 10, 10, 10 }, quiet, quiet, quiet, quiet }, 1.0, 0, 1.0 },
        { "the middle repeat", { quiet, quiet, { 20, 10, 10, 10 }, quiet, { 50, 10, 10, 10 }, quiet, { 30, 10, 10, 10 } }, 3.0, 1, 1.0 },
        { "a settled burst in one repeat", { quiet, quiet, quiet, { 10, 10, 10, 10, 10, 10, 10, 90 }, quiet, quiet, quiet }, 1.0, 0, 1.0 },
        { "a settled rise in every repeat", { quiet, quiet, { 10, 10, 10, 10, 10, 10, 10, 20 }, quiet, { 10, 10, 10, 10, 10, 10, 10, 20 }, quiet, { 10, 10, 10, 10, 10, 10, 10, 20 } }, 1.0, 0, 2.0 },
    };
    for (const auto& c : cases)
    {
        const auto summary = stepblocks::summarise (blocksOf (c.cpuUs, -1), 2);
        EXPECT_NEAR (summary.worstRatio, c.worstRatio, 1.0e-9) << c.what;
        EXPECT_EQ (summary.worstStep, c.worstStep) << c.what;
        EXPECT_EQ (summary.repeats, 3) << c.what;
        EXPECT_NEAR (summary.unchangedRatio, c.unchangedRatio, 1.0e-9) << c.what;
    }
}

TEST (StepBlocks, WorstWallAndCpuTimeOverAllBlocks)
{
    auto blocks = blocksOf ({ { 10, 12 }, { 30, 11 } });
    blocks[1].wallSeconds = 900.0e-6; // descheduled: long in wall time, cheap in CPU time
    const auto summary = stepblocks::summarise (blocks);
    EXPECT_NEAR (summary.worstWallUs, 900.0, 1.0e-9);
    EXPECT_NEAR (summary.worstCpuUs, 30.0, 1.0e-9);
    EXPECT_EQ (stepblocks::summarise ({}).worstRatio, 0.0);
}
} // namespace stepblockstest
