#include "ModEngineRig.h"

#include "engine/mod/QoGateSeqEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace gateseqtest
{
using modenginetest::collapse;
using modenginetest::ModEngineRig;

constexpr ModId unitId = 48;
constexpr int stepLength = 1500;   // a 1/64 note at 120 bpm and 48 kHz
constexpr int block = 250;

/** Gate sequencer unit 0, synced to 1/64 notes at 120 bpm with the host stopped, every step
    open; it notes the step the panel is shown after every block. */
struct GateSeqRig : ModEngineRig
{
    GateSeqRig() : ModEngineRig (unitId)
    {
        watch (unitId);
        record().syncRate.value = 13.0f;
        record().stepGate.fill (1.0f);
    }

    GateSeqData& record() { return mod.gateSeq[0]; }

    /** Runs whole steps, noting the shown step after every block. */
    void runSteps (int steps)
    {
        for (int i = 0; i < steps * stepLength / block; ++i)
        {
            runBlock (block);
            shown.push_back (record().dispStep.load());
        }
    }

    std::vector<int> shown;
};

std::vector<int> positions (int count, int size)
{
    std::vector<int> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back (i % size);
    return steps;
}
} // namespace gateseqtest

using namespace gateseqtest;

TEST (QoGateSeqEngine, EveryDirectionVisitsEachCellOnce)
{
    // Cells are numbered row by row on the 4 × 4 grid.
    struct Case
    {
        int direction;
        std::vector<int> cells;
    };

    const Case cases[] = {
        { 0, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 1, { 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12 } },   // rows right to left
        { 2, { 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15 } },   // columns top down
        { 3, { 3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12 } },   // columns bottom up
        { 4, { 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12 } },   // snake from the left
        { 5, { 3, 2, 1, 0, 4, 5, 6, 7, 11, 10, 9, 8, 12, 13, 14, 15 } },   // snake from the right
        { 10, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },  // unknown: as counted
    };

    juce::SharedResourcePointer<GateSeqDirShapeHelper> spirals;
    for (const auto& c : cases)
        for (int p = 0; p < 16; ++p)
            EXPECT_EQ (QoGateSeqEngine::cellOf (p, c.direction, *spirals), c.cells[(size_t) p]) << "direction " << c.direction;

    // The spirals start in a top corner and cover the grid.
    for (int direction = 6; direction <= 9; ++direction)
    {
        std::vector<int> cells;
        for (int p = 0; p < 16; ++p)
            cells.push_back (QoGateSeqEngine::cellOf (p, direction, *spirals));
        EXPECT_TRUE (cells.front() == 0 || cells.front() == 3) << direction;
        std::sort (cells.begin(), cells.end());
        EXPECT_EQ (cells, positions (16, 16)) << direction;
    }
}

TEST (QoGateSeqEngine, PlaysItsDirectionOptionallyReversed)
{
    struct Case
    {
        int direction;
        bool reverse;
        std::vector<int> firstCells;
    };

    const Case cases[] = {
        { 1, false, { 3, 2, 1, 0, 7 } },
        { 6, true, { 15, 14, 13, 12, 8 } },   // the first spiral from cell 0, mirrored
        { 2, false, { 0, 4, 8, 12, 1 } },
        { 0, true, { 15, 14, 13, 12, 11 } },
    };

    for (const auto& c : cases)
    {
        GateSeqRig rig;
        rig.record().direction = c.direction;
        rig.record().reverse = c.reverse;
        rig.runSteps (5);
        EXPECT_EQ (collapse (rig.shown), c.firstCells) << "direction " << c.direction;
    }
}

TEST (QoGateSeqEngine, PatternSizeRunsOnAcrossClockCycles)
{
    // Size 5 plays positions 0..4 over and over; the clock's second cycle begins at 16 mod 5 = 1.
    // A size from a damaged file is brought into 1..16.
    struct Case
    {
        int size;
        int expectedSize;
    };

    for (const auto c : { Case { 5, 5 }, Case { 16, 16 }, Case { 0, 1 }, Case { 40, 16 } })
    {
        GateSeqRig rig;
        rig.record().stepSize = c.size;
        rig.runSteps (32);
        EXPECT_EQ (collapse (rig.shown), collapse (positions (32, c.expectedSize))) << "size " << c.size;
    }
}

TEST (QoGateSeqEngine, OutputFollowsTheStepGatesAtFullProbabilityAndIsSilentAtNone)
{
    for (const auto probability : { 1.0f, 0.0f, -0.5f, 3.0f })
    {
        GateSeqRig rig;
        auto& data = rig.record();
        for (int i = 0; i < 16; ++i)
            data.stepGate[(size_t) i] = i % 3 == 0 ? 1.0f : 0.0f;
        data.probability.value = probability;
        rig.runSteps (16);

        for (int step = 0; step < 16; ++step)
        {
            const auto open = probability >= 1.0f && step % 3 == 0;
            EXPECT_EQ (rig.output()[(size_t) (step * stepLength + stepLength / 2)], open ? 1.0f : 0.0f)
                << "probability " << probability << ", step " << step;
        }
    }
}

TEST (QoGateSeqEngine, LoopBackSilencesUntilTheNextStepAndRestartsThePattern)
{
    // Size 5. A loop back inside clock step 0 keeps that step, so nothing plays until step 1,
    // which is position 1; one inside step 7 changes the step at once, to position 0.
    struct Case
    {
        int stepsBefore;
        std::vector<int> shownAfter;
        bool silentFirst;
    };

    for (const auto& c : { Case { 32, { -1, 1, 2, 3 }, true }, Case { 39, { 0, 1, 2, 3 }, false } })
    {
        GateSeqRig rig;
        rig.record().stepSize = 5;
        rig.runSteps (c.stepsBefore);
        rig.runBlock (block);

        rig.rack.loopBackToStart();
        const auto from = rig.shown.size();
        const auto firstSample = rig.output().size();
        rig.runSteps (4);

        auto shownAfter = collapse (std::vector<int> (rig.shown.begin() + (long) from, rig.shown.end()));
        shownAfter.resize (c.shownAfter.size());
        EXPECT_EQ (shownAfter, c.shownAfter) << "after " << c.stepsBefore << " steps";
        EXPECT_EQ (rig.output()[firstSample + 10], c.silentFirst ? 0.0f : 1.0f);
    }
}

TEST (QoGateSeqEngine, PowerOffClearsTheChannelAndTheShownStep)
{
    GateSeqRig rig;
    rig.runSteps (3);
    rig.record().power = false;
    rig.runSteps (1);

    EXPECT_EQ (rig.record().dispStep.load(), -1);
    const auto& out = rig.output();
    EXPECT_TRUE (std::all_of (out.end() - stepLength, out.end(), [] (float v) { return v == 0.0f; }));
}
