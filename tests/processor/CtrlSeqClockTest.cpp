#include "processor/CtrlSeqClock.h"

#include "engine/mod/CtrlSeq_Engine.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using ctrlseq::TrackGate;

/** A clock on a bound sequencer tree, powered on; by default tempo-synced sixteenths at
    120 bpm and 48 kHz, transport stopped (the clock runs on at the last tempo). At that rate a
    cycle of 16 steps lasts 96000 samples and a step 6000. */
struct ClockRig
{
    explicit ClockRig (int maxBlock = 512, double sampleRate = 48000.0)
    {
        data->bindToTree (tree);
        engine.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
        data->setParamVal ("S_g0", 1.0f);
    }

    /** Adds one gate block text to a pattern and rebuilds the lists as a state load would. */
    void addGate (int pattern, const juce::String& text)
    {
        auto node = tree.getOrCreateChildWithName ("gridptrn" + juce::String (pattern + 1), nullptr);
        node.setProperty ("b" + juce::String (node.getNumProperties()), text, nullptr);
        data->recallAllPatternData();
    }

    void setProbability (int pattern, int track, double p)
    {
        tree.getOrCreateChildWithName ("probptrn", nullptr)
            .getOrCreateChildWithName ("ptrn" + juce::String (pattern + 1), nullptr)
            .setProperty ("prob" + juce::String (track + 1), p, nullptr);
        data->recallAllPatternData();
    }

    void run (int blocks, int blockSize)
    {
        for (int b = 0; b < blocks; ++b)
            clock.advance (blockSize);
    }

    TrackGate gate (int track) const { return data->trackGates[(size_t) track].load(); }

    std::unique_ptr<GateCtrlSeqData> data = std::make_unique<GateCtrlSeqData>();
    juce::ValueTree tree { "trigseq" };
    CtrlSeq_Engine engine;
    CtrlSeqClock clock { engine, *data };
};

const TrackGate closed { false, -1 };
const TrackGate heldOpen { true, -1 };
} // namespace

TEST (CtrlSeqClock, TargetRateFollowsDivisionClockTypeTempoAndFreeSpeed)
{
    struct Case
    {
        bool sync;
        int division, clockType;
        float freeSpeed, bpm, hz;
    };

    const Case cases[] = {
        { true, 11, 0, 0.0f, 120.0f, 0.5f },         // sixteenths: 16 steps in 2 s
        { true, 11, 1, 0.0f, 120.0f, 0.75f },        // triplet
        { true, 11, 2, 0.0f, 120.0f, 1.0f / 3.0f },  // dotted
        { true, 11, -3, 0.0f, 120.0f, 0.5f },        // a negative clock type counts as normal
        { true, 9, 0, 0.0f, 120.0f, 0.125f },
        { true, 13, 2, 0.0f, 120.0f, 4.0f / 3.0f },
        { true, 11, 0, 0.0f, 5.0f, 1.0f / 24.0f },   // tempo below 10 bpm counts as 10
        { true, 11, 0, 0.0f, 0.0f, 1.0f / 24.0f },   // no tempo from the host
        { true, 14, 0, 0.0f, 120.0f, 4.0f },
        { true, 31, 0, 0.0f, 120.0f, 0.0625f },      // division out of range
        { false, 11, 0, 0.0f, 120.0f, 0.01f / 16.0f },   // free: 0.01 steps a second
        { false, 11, 0, 0.5f, 120.0f, 3.50374f / 16.0f },
        { false, 11, 0, 1.0f, 120.0f, 4.0f },            // 64 steps a second
        { false, 11, 0, 1.5f, 60.0f, 4.0f },             // clamped to the table
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.sync ? "synced" : "free") << " division " << c.division
                                         << " type " << c.clockType << " speed " << c.freeSpeed << " bpm " << c.bpm);
        ClockRig rig;
        rig.data->sync = c.sync;
        rig.data->syncSpeed = c.division;
        rig.data->clockType = c.clockType;
        rig.data->freeSpeed = c.freeSpeed;
        rig.data->bpm = c.bpm;
        rig.clock.advance (64);
        EXPECT_NEAR (rig.data->clockRateHz, c.hz, c.hz * 2e-5f);
    }
}

TEST (CtrlSeqClock, ARateChangeRampsOverFiveMilliseconds)
{
    ClockRig rig;
    rig.run (4, 512);
    ASSERT_FALSE (rig.engine.stepPhasor.increment.isSmoothing());

    rig.data->syncSpeed = 12;
    rig.clock.advance (200);
    rig.clock.advance (39);
    EXPECT_TRUE (rig.engine.stepPhasor.increment.isSmoothing()) << "239 of the 240 samples";
    rig.clock.advance (1);
    EXPECT_FALSE (rig.engine.stepPhasor.increment.isSmoothing());
    EXPECT_FLOAT_EQ (rig.engine.stepPhasor.increment.getCurrentValue(), 1.0f / 48000.0f);
}

TEST (CtrlSeqClock, StepPositionAfterAKnownNumberOfBlocks)
{
    // From a standing start the increment ramps from 0 over 240 samples (120.5 samples' worth
    // of phase), so after N samples the clock has run (N - 119.5) / 6000 steps.
    struct Case
    {
        int size, blocks, position;
    };

    const Case cases[] = {
        { 15, 32, 2 },   // 2.54 steps
        { 15, 57, 4 },   // 4.54 steps
        { 15, 270, 5 },  // 21.58 steps: step 5 of the second cycle
        { 31, 270, 21 }, // a 32-step pattern plays its second half in every second cycle
        { 31, 470, 5 },  // 37.58 steps: the third cycle starts the pattern over
        { 7, 270, 5 },   // an 8-step pattern plays twice a cycle
        { 7, 470, 5 },
        { 5, 270, 3 },   // 6 steps: 21 mod 6
        { 5, 470, 1 },
        { 2, 270, 0 },
        { 0, 270, 0 },
        { -1, 270, 0 },  // below 0: one step
        { 40, 270, 21 }, // above 31: counts as 31
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "size " << c.size << ", " << c.blocks << " blocks");
        ClockRig rig;
        rig.data->size = c.size;
        rig.run (c.blocks, 480);
        EXPECT_EQ (rig.data->stepPosition, c.position);
        EXPECT_EQ (rig.engine.patternPos, c.position);
    }
}

TEST (CtrlSeqClock, PlayingFollowsTheHostPositionFromTheSecondBlock)
{
    ClockRig rig;
    rig.run (4, 480); // reach the steady rate
    rig.engine.reset(); // what the engine root does when the transport starts

    rig.data->isPlaying = true;
    rig.data->ppqPosition = 10.3; // 10.3 beats = 2.575 cycles
    rig.clock.advance (480);
    EXPECT_EQ (rig.data->stepPosition, 0) << "the block in which the transport starts begins at phase 0";

    rig.data->ppqPosition = 10.32; // 2.58 cycles: step 9.28
    rig.clock.advance (480);
    EXPECT_EQ (rig.data->stepPosition, 9);

    rig.data->ppqPosition = 3.1; // the host relocates: 0.775 cycles, step 12.4
    rig.clock.advance (480);
    EXPECT_EQ (rig.data->stepPosition, 12);

    rig.data->isPlaying = false; // stopped, it runs on at the last tempo: 12.48 + 0.08 per block
    rig.run (6, 480);
    EXPECT_EQ (rig.data->stepPosition, 12);
    rig.run (1, 480);
    EXPECT_EQ (rig.data->stepPosition, 13);
}

TEST (CtrlSeqClock, GatesOpenAndCloseAtTheSampleTheirStepsStartAndEnd)
{
    // Step k starts after 119.5 + 6000 k samples: step 2 at sample 343 of block 23 (which
    // starts at 11776), step 3 at sample 199 of block 35 (which starts at 17920).
    ClockRig rig;
    rig.addGate (0, "0_2_1");
    rig.addGate (0, "1_0_16");

    rig.clock.advance (512);
    EXPECT_EQ (rig.gate (0), closed);
    EXPECT_EQ (rig.gate (1), (TrackGate { true, 0 })) << "after a reset the first block is a step change at sample 0";
    rig.clock.advance (512);
    EXPECT_EQ (rig.gate (1), heldOpen);

    rig.run (21, 512); // blocks 2 .. 22
    EXPECT_EQ (rig.gate (0), closed);
    EXPECT_EQ (rig.data->stepPosition, 1);

    rig.clock.advance (512); // block 23
    EXPECT_EQ (rig.data->stepPosition, 2);
    EXPECT_TRUE (rig.gate (0).gateOn);
    EXPECT_NEAR (rig.gate (0).gateOffset, 343, 1);
    EXPECT_EQ (rig.gate (1), heldOpen) << "inside its running block";
    EXPECT_EQ (rig.data->blockLengths[0], 1);
    EXPECT_EQ (rig.data->blockLengths[1], 16);

    rig.clock.advance (512);
    EXPECT_EQ (rig.gate (0), heldOpen);

    rig.run (11, 512); // blocks 25 .. 35
    EXPECT_EQ (rig.data->stepPosition, 3);
    EXPECT_FALSE (rig.gate (0).gateOn);
    EXPECT_NEAR (rig.gate (0).gateOffset, 199, 1) << "the gate closes where its step ends, not at the block start";
    EXPECT_EQ (rig.gate (1), heldOpen);
    for (int t = 2; t < ctrlseq::numTracks; ++t)
        EXPECT_EQ (rig.gate (t), closed) << "a track with an empty list never opens";

    rig.clock.advance (512);
    EXPECT_EQ (rig.gate (0), closed);
}

TEST (CtrlSeqClock, PowerOffClosesEveryGateAtTheNextBlockAndHoldsTheClock)
{
    ClockRig rig;
    for (int t = 0; t < ctrlseq::numTracks; ++t)
        rig.addGate (0, juce::String (t) + "_0_16");
    rig.run (10, 512);
    for (int t = 0; t < ctrlseq::numTracks; ++t)
        ASSERT_EQ (rig.gate (t), heldOpen);

    const auto position = rig.data->stepPosition.load();
    const auto phase = rig.engine.lastPhase;
    rig.data->setParamVal ("S_g0", 0.0f);
    rig.clock.advance (512);
    for (int t = 0; t < ctrlseq::numTracks; ++t)
        EXPECT_EQ (rig.gate (t), closed);
    EXPECT_EQ (rig.engine.patternPos, -1);

    rig.run (50, 512);
    EXPECT_EQ (rig.engine.lastPhase, phase) << "no phase advance while off";
    EXPECT_EQ (rig.data->stepPosition, position);

    rig.data->setParamVal ("S_g0", 1.0f);
    rig.clock.advance (512);
    EXPECT_EQ (rig.gate (5), heldOpen) << "the running gate block goes on where it stopped";
}

TEST (CtrlSeqClock, SwingStretchesEvenStepsAndShortensOddOnes)
{
    struct Case
    {
        float shuffle, evenSteps; // length of each even step, in steps
        int tolerance;            // samples
    };

    // The shuffle control goes through a signed square: 0.5 gives (0.25 + 1) / 2 = 0.625 of
    // the 0.51..1.49 range. The table samples the warp at 512 points (188 samples apart here),
    // so a swung boundary sits within one point of its exact place; straight steps are exact.
    const Case cases[] = { { 0.0f, 1.0f, 2 }, { 1.0f, 1.49f, 190 }, { -1.0f, 0.51f, 190 }, { 0.5f, 1.1225f, 190 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shuffle);
        ClockRig rig;
        rig.data->shuffle = c.shuffle;
        for (int k = 0; k < 16; ++k)
            rig.addGate (0, "0_" + juce::String (k) + "_1");

        std::vector<int> stepStarts; // the sample each step starts at, counted from the reset
        int start = 0, lastPosition = -1;
        while (start < 2 * 96000)
        {
            rig.clock.advance (32);
            if (rig.data->stepPosition != lastPosition)
            {
                lastPosition = rig.data->stepPosition;
                ASSERT_TRUE (rig.gate (0).gateOn);
                stepStarts.push_back (start + rig.gate (0).gateOffset);
            }
            start += 32;
        }

        if (c.shuffle == 0.0f)
        {
            EXPECT_EQ (rig.engine.swinger.amount, 1.0f) << "no shuffle is exactly straight";
        }

        ASSERT_GE (stepStarts.size(), 30u);
        for (size_t k = 1; k + 1 < stepStarts.size(); ++k)
        {
            const auto length = stepStarts[k + 1] - stepStarts[k];
            const auto expected = 6000.0f * (k % 2 == 0 ? c.evenSteps : 2.0f - c.evenSteps);
            EXPECT_NEAR (length, expected, c.tolerance) << "step " << k;
        }
    }
}

TEST (CtrlSeqClock, ProbabilitiesAreRolledOnceAtTheFirstStepOfEachBlock)
{
    // Free speed 1: 64 steps a second, 750 samples a step, three blocks of 250 per step.
    ClockRig rig (256);
    rig.data->sync = false;
    rig.data->freeSpeed = 1.0f;
    for (int k = 0; k < 16; ++k)
        rig.addGate (0, "0_" + juce::String (k) + "_1"); // one roll every step
    for (int k = 0; k < 16; k += 4)
        rig.addGate (0, "1_" + juce::String (k) + "_4"); // one roll every fourth step
    rig.addGate (0, "2_0_16");
    rig.addGate (0, "3_0_16");
    rig.setProbability (0, 0, 0.5);
    rig.setProbability (0, 1, 0.5);
    rig.setProbability (0, 2, 0.0);
    rig.setProbability (0, 3, 1.0);

    int rolls[2] {}, opened[2] {}, lastPosition = -1;
    bool blockGate[2] {};
    bool track3Opened = false;

    for (int b = 0; b < 9000; ++b)
    {
        rig.clock.advance (250);
        const auto position = rig.data->stepPosition.load();
        const bool stepChanged = position != lastPosition;
        lastPosition = position;

        for (int t = 0; t < 2; ++t)
        {
            const auto g = rig.gate (t);
            const bool rollsHere = stepChanged && (t == 0 || position % 4 == 0);
            if (rollsHere)
            {
                ++rolls[t];
                opened[t] += g.gateOn ? 1 : 0;
                // An opening, and a failed roll that ends an open block, switch at the step
                // change; a failed roll after a closed block changes nothing.
                if (g.gateOn || blockGate[t])
                {
                    EXPECT_GE (g.gateOffset, 0);
                }
                else
                {
                    EXPECT_EQ (g.gateOffset, -1);
                }
                blockGate[t] = g.gateOn;
            }
            else
            {
                ASSERT_EQ (g, (blockGate[t] ? heldOpen : closed)) << "track " << t << " block " << b << ": the roll holds for the whole block";
            }
        }

        EXPECT_FALSE (rig.gate (2).gateOn) << "probability 0 never opens";
        track3Opened = track3Opened || rig.gate (3).gateOn;
        if (track3Opened)
        {
            EXPECT_TRUE (rig.gate (3).gateOn) << "probability 1 always opens";
        }
    }

    ASSERT_GT (rolls[0], 2900);
    ASSERT_GT (rolls[1], 700);
    // Five standard deviations of a fair coin.
    EXPECT_NEAR ((double) opened[0] / rolls[0], 0.5, 5.0 * 0.5 / std::sqrt ((double) rolls[0]));
    EXPECT_NEAR ((double) opened[1] / rolls[1], 0.5, 5.0 * 0.5 / std::sqrt ((double) rolls[1]));
}

TEST (CtrlSeqClock, PatternChangesTakeEffectAtTheNextStepAndWaitWhileOff)
{
    // A one-step pattern: every step change is the first step of each block.
    ClockRig rig;
    rig.data->size = 0;
    rig.addGate (0, "0_0_1");
    rig.addGate (1, "5_0_1");

    const auto runToNextStep = [&rig]
    {
        const auto step = rig.engine.stepIndex;
        int blocks = 0;
        while (rig.engine.stepIndex == step && blocks++ < 100)
            rig.clock.advance (512);
    };

    runToNextStep();
    EXPECT_TRUE (rig.gate (0).gateOn);
    EXPECT_FALSE (rig.gate (5).gateOn);

    rig.data->setParamVal ("S_i0", 1.0f);
    rig.clock.advance (512);
    if (rig.engine.stepIndex == 0) // the same step still runs: the old gates hold
    {
        EXPECT_EQ (rig.gate (0), heldOpen);
    }
    runToNextStep();
    EXPECT_FALSE (rig.gate (0).gateOn);
    EXPECT_TRUE (rig.gate (5).gateOn);

    // While off, a selection waits; it applies when the power returns.
    rig.data->setParamVal ("S_g0", 0.0f);
    rig.data->setParamVal ("S_i0", 0.0f);
    rig.run (3, 512);
    EXPECT_TRUE (rig.data->patternDataChanged);
    rig.data->setParamVal ("S_g0", 1.0f);
    runToNextStep();
    EXPECT_TRUE (rig.gate (0).gateOn);
    EXPECT_FALSE (rig.gate (5).gateOn);

    // Edited lists arrive as a finished copy and apply from the next step.
    rig.addGate (0, "9_0_1");
    runToNextStep();
    EXPECT_TRUE (rig.gate (9).gateOn);
}

TEST (CtrlSeqClock, AdvancingNeverAllocates)
{
    ClockRig rig (512);
    for (int k = 0; k < 16; ++k)
        rig.addGate (0, juce::String (k) + "_" + juce::String (k) + "_2");
    rig.setProbability (0, 3, 0.5);
    rig.addGate (4, "1_0_8");
    rig.clock.advance (512);
    const juce::String patternId ("S_i0");

    qotest::AllocationCounter counter;
    for (int b = 0; b < 400; ++b)
    {
        if (b == 100)
        {
            rig.data->setParamVal (patternId, 4.0f); // as the host may, from this thread
            rig.data->shuffle = 0.6f; // rebuilds the swing table
        }
        if (b == 200)
        {
            rig.data->isPlaying = true;
            rig.data->ppqPosition = 7.25;
        }
        if (b == 300)
            rig.data->sync = false;
        rig.clock.advance (b % 2 == 0 ? 512 : 77);
    }
    rig.clock.advance (100000); // longer than prepared: clocked only as far as the block reaches
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_GE (rig.engine.stepIndex, 0);
}
