/*
 * Checks the control sequencer's clock state at three points: freshly constructed, after prepare
 * for several host rates, and after a reset in the middle of playing. The tests read and write the
 * engine's fields directly and never process audio. Prepare derives the rate constants and sizes
 * the phase block, while reset returns the counters, phase and held gates to rest without touching
 * the heap.
 */
#include "engine/mod/CtrlSeq_Engine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>


TEST (CtrlSeq_Engine, ConstructionLeavesNoStepAndNoStorage)
{
    const CtrlSeq_Engine e;
    EXPECT_EQ (e.stepIndex, -1);
    // Zero only until prepare or reset has run; both of them set it to −1, like the step index.
    EXPECT_EQ (e.patternPos, 0);
    EXPECT_EQ (e.wrapCount, 0);
    EXPECT_FLOAT_EQ (e.lastPhase, 0.0f);
    EXPECT_FLOAT_EQ (e.sampleRate, 48000.0f);
    // One beat at 120 bpm is half a second, so 48000 × 60 / 120 = 24000 samples.
    EXPECT_FLOAT_EQ (e.samplesPerBeat, 24000.0f);
    EXPECT_FLOAT_EQ (e.clockBpm, 120.0f);
    EXPECT_EQ (e.rampSteps, 0);
    EXPECT_EQ (e.phaseBlock.getNumSamples(), 0u);
    EXPECT_EQ (CtrlSeq_Engine::defaultGate, (ctrlseq::TrackGate { false, -1 }));
    for (int t = 0; t < ctrlseq::numTracks; ++t)
    {
        EXPECT_EQ (e.gateEntries[(size_t) t], (ctrlseq::TrackGate { false, 0 }));
        EXPECT_FALSE (e.gateHeld[(size_t) t]);
    }
}

TEST (CtrlSeq_Engine, PrepareSetsTheRateConstantsAndSizesThePhaseBlock)
{
    struct Case
    {
        double hostRate;
        juce::uint32 maxBlock;
        float rate;
        int rampSteps;
        float samplesPerBeat;
    };

    // The ramp is 0.005 × rate and a beat is half the rate. In the last row both follow the raised
    // 1000 Hz, giving 5 and 500, not the host's 500 Hz.
    const Case cases[] = {
        { 48000.0, 512, 48000.0f, 240, 24000.0f },
        { 44100.0, 64, 44100.0f, 220, 22050.0f },  // 5 ms is 220.5 samples, floored
        { 96000.0, 4096, 96000.0f, 480, 48000.0f },
        { 500.0, 16, 1000.0f, 5, 500.0f },          // rates below 1 kHz count as 1 kHz
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostRate);
        CtrlSeq_Engine e;
        e.prepare ({ c.hostRate, c.maxBlock, 2 });

        EXPECT_FLOAT_EQ (e.sampleRate, c.rate);
        EXPECT_FLOAT_EQ (e.invSampleRate, 1.0f / c.rate);
        EXPECT_EQ (e.rampSteps, c.rampSteps);
        EXPECT_FLOAT_EQ (e.samplesPerBeat, c.samplesPerBeat);
        // One channel although the spec asks for two.
        EXPECT_EQ (e.phaseBlock.getNumChannels(), 1u);
        EXPECT_EQ (e.phaseBlock.getNumSamples(), (size_t) c.maxBlock);
        EXPECT_EQ (e.stepIndex, -1);
        EXPECT_EQ (e.patternPos, -1);
        EXPECT_EQ (e.wrapCount, 0);
        EXPECT_FALSE (e.stepPhasor.increment.isSmoothing());

        // A rate change then ramps over the 5 ms.
        e.stepPhasor.increment.setTargetValue (0.001f);
        // One step short of the full ramp it must still be moving, and the next call must land on
        // the target: at 44.1 kHz that is 219 calls, then the 220th.
        for (int i = 0; i < c.rampSteps - 1; ++i)
            e.stepPhasor.increment.getNextValue();
        EXPECT_TRUE (e.stepPhasor.increment.isSmoothing());
        EXPECT_FLOAT_EQ (e.stepPhasor.increment.getNextValue(), 0.001f);
        EXPECT_FALSE (e.stepPhasor.increment.isSmoothing());
    }
}

TEST (CtrlSeq_Engine, ResetStartsTheClockOverWithoutAllocating)
{
    CtrlSeq_Engine e;
    e.prepare ({ 48000.0, 256, 2 });

    // Every field gets a value it cannot have after a reset, so one that reset forgets would show
    // below.
    e.stepIndex = 7;
    e.patternPos = 23;
    e.wrapCount = 5;
    e.lastPhase = 0.4f;
    e.gateHeld.fill (true);
    e.phaseBlock.fill (0.3f);
    e.stepPhasor.phase = 0.7f;
    e.stepPhasor.laneStep = QoFloat4::steps (0.01f);
    e.stepPhasor.increment.setTargetValue (0.02f);
    // One step into the ramp, so the reset has an unfinished glide to cut short.
    e.stepPhasor.increment.getNextValue();
    ASSERT_TRUE (e.stepPhasor.increment.isSmoothing());

    // Counting starts after prepare, whose allocations are allowed.
    qotest::AllocationCounter counter;
    e.reset();
    EXPECT_EQ (counter.getCount(), 0u);

    EXPECT_EQ (e.stepIndex, -1);
    EXPECT_EQ (e.patternPos, -1);
    EXPECT_EQ (e.wrapCount, 0);
    EXPECT_FLOAT_EQ (e.lastPhase, 0.0f);
    EXPECT_FLOAT_EQ (e.stepPhasor.phase, 0.0f);
    EXPECT_FLOAT_EQ (e.stepPhasor.laneStep[0], 0.0f) << "no steady increment is remembered";
    EXPECT_FALSE (e.stepPhasor.increment.isSmoothing());
    EXPECT_FLOAT_EQ (e.stepPhasor.increment.getCurrentValue(), 0.02f) << "the increment snaps to its target";
    for (int t = 0; t < ctrlseq::numTracks; ++t)
        EXPECT_FALSE (e.gateHeld[(size_t) t]);
    for (size_t i = 0; i < e.phaseBlock.getNumSamples(); ++i)
        ASSERT_EQ (e.phaseBlock.getSample (0, (int) i), 0.0f);
}
