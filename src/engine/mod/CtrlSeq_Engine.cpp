/*
 * Sets the sequencer clock's rate constants and returns its running state to the start; prepare
 * ends with reset, which needs the phase block already allocated.
 */
#include "engine/mod/CtrlSeq_Engine.h"

#include <cmath>

CtrlSeq_Engine::CtrlSeq_Engine()
{
    rng.setSeedRandomly();
}

void CtrlSeq_Engine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // The floor keeps the inverse finite even for a rate of 0.
    sampleRate = std::max ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    // At 48 kHz this is 240 samples.
    rampSteps = (int) std::floor ((double) sampleRate * 0.005);
    samplesPerBeat = sampleRate * 60.0f / clockBpm;

    stepPhasor.increment.reset (rampSteps); // also snaps the increment to its target
    stepPhasor.isPrepared = true;

    phaseBlock = juce::dsp::AudioBlock<float> (phaseMemory, 1, spec.maximumBlockSize, 16);

    reset();
}

void CtrlSeq_Engine::reset()
{
    lastPhase = 0.0f;
    patternPos = -1;
    wrapCount = 0;
    phaseBlock.clear();

    stepPhasor.phase = 0.0f;
    stepPhasor.lanePhase = {};
    stepPhasor.laneStep = {}; // no steady increment yet: a synced block starts from phase 0
    stepPhasor.increment.setCurrentAndTargetValue (stepPhasor.increment.getTargetValue());

    stepIndex = -1;
    // The gate entries and step probabilities keep their values.
    gateHeld.fill (false);
}
