#include "ModEngineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace stepseqtest
{
using modenginetest::collapse;
using modenginetest::ModEngineRig;

constexpr ModId unitId = 24;
constexpr int stepLength = 1500;   // a 1/64 note at 120 bpm and 48 kHz
constexpr int levelRamp = 512;     // the output level's ramp from 0 after preparation

/** The first sample of clock step m ≥ 1, after the clock's start-up lag (modenginetest::
    phaseAt); a new step is rendered from the sample before it. */
constexpr int stepStart (int m) { return m * stepLength + 119; }

/** Step sequencer unit 0, synced to 1/64 notes at 120 bpm with the host stopped, so its clock
    runs from phase 0 at 2 cycles per second. Every step is flat and holds (step + 0.5) / 16,
    so the value tells which step plays. */
struct StepSeqRig : ModEngineRig
{
    StepSeqRig() : ModEngineRig (unitId)
    {
        watch (unitId);
        auto& data = record();
        data.syncRate.value = 13.0f;
        for (int i = 0; i < StepSeqData::numSteps; ++i)
            data.stepValue[(size_t) i] = ((float) i + 0.5f) / 16.0f;
    }

    StepSeqData& record() { return mod.stepSeq[0]; }

    /** The step each sample from..to plays, by its value. */
    std::vector<int> playedSteps (size_t from, size_t to) const
    {
        std::vector<int> steps;
        for (auto i = from; i < to; ++i)
            steps.push_back ((int) std::floor (output()[i] * 16.0f));
        return steps;
    }
};

std::vector<int> cyclic (int count, int first, int length, int start = 0)
{
    std::vector<int> steps;
    for (int i = start; i < start + count; ++i)
        steps.push_back (i % length + first);
    return steps;
}
} // namespace stepseqtest

using namespace stepseqtest;

TEST (QoStepSeqEngine, PlayedStepsCycleThroughTheRangeAcrossClockCycles)
{
    struct Case
    {
        int first, last;
    };

    // A range of 5 does not divide the 16 clock steps, so the cycle count carries it on.
    for (const auto c : { Case { 4, 7 }, Case { 3, 7 }, Case { 0, 15 }, Case { 14, 15 } })
    {
        StepSeqRig rig;
        rig.record().rangeStart = c.first;
        rig.record().rangeEnd = c.last;
        rig.run (40 * stepLength - 100);

        const auto played = collapse (rig.playedSteps (levelRamp, rig.output().size()));
        EXPECT_EQ (played, cyclic (40, c.first, c.last - c.first + 1)) << "range " << c.first << ".." << c.last;
        EXPECT_EQ (rig.record().dispStep.load(), played.back());
    }
}

TEST (QoStepSeqEngine, RangeFromADamagedFileStaysInsideTheSteps)
{
    StepSeqRig rig;
    rig.record().rangeStart = -3;
    rig.record().rangeEnd = 40;
    rig.run (20 * stepLength - 100);
    EXPECT_EQ (collapse (rig.playedSteps (levelRamp, rig.output().size())), cyclic (20, 0, 16));
}

TEST (QoStepSeqEngine, ConnectedStepsPlayOneShapeEnteredAtTheirPlaceInTheRun)
{
    // Steps 2, 3 and 4 connected; step 2 rises linearly from 0 to 1 over the three steps
    // (1 / 4500 per sample), starting one sample before the step. Entering the run at step 3
    // or 4 starts the ramp at 1/3 or 2/3: with range 3..4 clock step 2 plays step 3, with
    // range 4..4 every clock step plays step 4.
    struct Case
    {
        int first, last;
        int sample;
        float expected;
    };

    constexpr int from = stepStart (2) - 1;
    const auto rise = [] (int sample) { return (float) (sample - from + 1) / (3.0f * stepLength); };
    const Case cases[] = {
        { 0, 15, from + 80, rise (from + 80) },                          // step 2 begins the run
        { 0, 15, from + 1600, rise (from + 1600) },                      // step 3 continues it
        { 0, 15, from + 4400, rise (from + 4400) },                      // step 4 continues it
        { 3, 4, from + 80, 1.0f / 3.0f + rise (from + 80) },             // entered at step 3
        { 3, 4, from + 1400, 1.0f / 3.0f + rise (from + 1400) },
        { 4, 4, from + 80, 2.0f / 3.0f + rise (from + 80) },             // entered at step 4
    };

    for (const auto& c : cases)
    {
        StepSeqRig rig;
        auto& data = rig.record();
        data.stepValue.fill (0.0f);
        data.stepValue[2] = 1.0f;
        data.stepShape[2] = 4;
        data.stepTie[2] = data.stepTie[3] = true;
        data.rangeStart = c.first;
        data.rangeEnd = c.last;
        rig.run (c.sample + 1);
        EXPECT_NEAR (rig.output()[(size_t) c.sample], c.expected * 0.9999999f, 5.0e-4f)
            << "range " << c.first << ".." << c.last << " at sample " << c.sample;
    }
}

TEST (QoStepSeqEngine, ShuffleSwingsThePairsOfSteps)
{
    // Shuffle 0 gives the swing curve's centre, exactly straight; ±1 give amounts 1.49 and
    // 0.51: the first step of each pair lasts that many steps and the pair ends in place. Each
    // step shows one sample early; the swing table's resolution moves a kink by up to 47 samples.
    constexpr double lag = stepStart (0) - 1;
    struct Case
    {
        float shuffle;
        double firstStepLength;
        int tolerance;
    };

    for (const auto c : { Case { 0.0f, 1.0, 2 }, Case { 1.0f, 1.49, 50 }, Case { -1.0f, 0.51, 50 } })
    {
        StepSeqRig rig;
        rig.record().shuffle.value = c.shuffle;
        rig.run (4 * stepLength);

        const auto steps = rig.playedSteps (0, rig.output().size());
        const auto startOf = [&steps] (int step) { return (int) (std::find (steps.begin(), steps.end(), step) - steps.begin()); };
        EXPECT_NEAR (startOf (1), c.firstStepLength * stepLength + lag, c.tolerance) << "shuffle " << c.shuffle;
        EXPECT_NEAR (startOf (2), 2.0 * stepLength + lag, c.tolerance) << "shuffle " << c.shuffle;
    }
}

TEST (QoStepSeqEngine, GateLengthSilencesTheRestOfTheStep)
{
    // The step's ramp runs over half a step plus half the gate, after which the step is silent.
    struct Case
    {
        float gate;
        double soundingSteps;
    };

    for (const auto c : { Case { 0.0f, 0.5 }, Case { 0.5f, 0.75 }, Case { 0.8f, 0.9 }, Case { 1.0f, 1.0 } })
    {
        StepSeqRig rig;
        rig.record().stepValue.fill (1.0f);
        rig.record().gate.value = c.gate;
        rig.run (4 * stepLength);

        const auto& out = rig.output();
        const auto from = stepStart (2) - 1;
        auto silentFrom = from;
        while (silentFrom < stepStart (3) - 1 && out[(size_t) silentFrom] > 0.5f)
            ++silentFrom;
        EXPECT_NEAR (silentFrom - from, c.soundingSteps * stepLength, 3.0) << "gate " << c.gate;
    }
}

TEST (QoStepSeqEngine, OutputLevelScalesEverySampleOnceAcrossAStepChange)
{
    // The step change falls inside a block; the samples before it must carry the previous
    // step at the level, not the level applied twice to the held value.
    StepSeqRig rig;
    auto& data = rig.record();
    data.output.value = 0.5f;
    data.stepValue.fill (0.4f);
    data.stepValue[0] = 0.8f;
    rig.run (2 * stepLength);

    const auto& out = rig.output();
    for (int i = levelRamp; i < stepStart (1) - 2; ++i)
        ASSERT_NEAR (out[(size_t) i], 0.4f, 1.0e-6f) << "sample " << i;
    for (int i = stepStart (1); i < (int) out.size(); ++i)
        ASSERT_NEAR (out[(size_t) i], 0.2f, 1.0e-6f) << "sample " << i;
}

TEST (QoStepSeqEngine, SmoothingIsAOnePoleWithTheSmoothingTime)
{
    // Smooth 0.5: time constant 0.005 + 0.375 × (√6 − 1) / 5 s; a step from 0 to 1 rises as
    // 1 − b^(m + 1) with b = exp(−2π / (fs × t)).
    StepSeqRig rig;
    auto& data = rig.record();
    data.stepValue.fill (0.0f);
    data.stepValue[1] = 1.0f;
    data.smooth.value = 0.5f;
    rig.run (3 * stepLength);

    const auto& out = rig.output();
    const auto firstNewSample = (size_t) (std::find_if (out.begin(), out.end(), [] (float v) { return v > 0.0f; }) - out.begin());
    ASSERT_NEAR ((double) firstNewSample, stepStart (1) - 1, 1.0);
    for (const auto m : { 0, 100, 700, 1400 })
        EXPECT_NEAR (out[firstNewSample + (size_t) m], modenginetest::smoothedStep (0.5, m) * 0.9999999, 2.0e-4) << m;
}

TEST (QoStepSeqEngine, LoopBackAndResetRestartThePatternFromTheRangeStart)
{
    // Range 3..7 (5 steps) after 23 clock steps plays step 6; a restart begins again at 3,
    // with no cycle counted for the phase falling back.
    for (const auto loopBack : { true, false })
    {
        StepSeqRig rig;
        rig.record().rangeStart = 3;
        rig.record().rangeEnd = 7;
        rig.run (23 * stepLength + 700);
        ASSERT_EQ (rig.playedSteps (rig.output().size() - 1, rig.output().size()).front(), 6);

        if (loopBack)
            rig.rack.loopBackToStart();
        else
            rig.rack.reset();

        const auto restart = rig.output().size();
        rig.run (6 * stepLength - 100);
        EXPECT_EQ (collapse (rig.playedSteps (restart, rig.output().size())), cyclic (6, 3, 5))
            << (loopBack ? "loop back" : "reset");
    }
}

TEST (QoStepSeqEngine, SyncedClockFollowsTheHostPositionWhilePlaying)
{
    // 1/16 steps at 120 bpm: the step is the host position in sixteenths, modulo 16, once the
    // clock has run one block at a steady rate; a jump is followed at the next block.
    StepSeqRig rig;
    rig.record().syncRate.value = 11.0f;
    rig.seq.isPlaying = true;

    constexpr int block = 256;
    constexpr double beatsPerSample = 1.0 / 24000.0;
    auto ppq = 10.3;
    for (int b = 0; b < 60; ++b)
    {
        if (b == 40)
            ppq = 37.6;
        rig.seq.ppqPosition = ppq;
        rig.runBlock (block);

        const auto sixteenths = [&] (int i) { return 4.0 * (ppq + (i + 1) * beatsPerSample); };
        constexpr int checked = block / 2;
        const auto nearBoundary = std::floor (sixteenths (checked - 8)) != std::floor (sixteenths (checked + 8));
        if (b >= 3 && ! nearBoundary)
        {
            const auto expected = (int) std::floor (sixteenths (checked)) % 16;
            const auto sample = rig.output().size() - (size_t) (block - checked);
            EXPECT_EQ (rig.playedSteps (sample, sample + 1).front(), expected) << "block " << b;
        }
        ppq += block * beatsPerSample;
    }
}
