#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSwinger.h"
#include "model/ctrlseq/CtrlSeqTypes.h"
#include "model/shared/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The control-sequencer clock's state between blocks: sample-rate constants, the step phasor
    and its phase block, the step and pattern position, the per-track gates and the swing
    table. Its process() does nothing; the per-block advance that works on this state runs in
    the processor (CtrlSeqClock). */
class CtrlSeq_Engine : public juce::dsp::ProcessorBase
{
public:
    CtrlSeq_Engine();

    /** Sets the rate constants, sizes the phase block for the largest block and resets.
        Allocates. [message thread, from prepareToPlay] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Does nothing: the clock is advanced by CtrlSeqClock. */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** Phase 0, no step yet (the next block is a step change at its first sample), no cycles
        counted, no gate held. Never allocates. [audio thread] */
    void reset() override;

    juce::SharedResourcePointer<SharedTable> tables; // the free-rate and shuffle curves

    juce::dsp::ProcessSpec spec {};
    float sampleRate = 48000.0f;
    float invSampleRate = 1.0f / 48000.0f;
    int rampSteps = 0;            // length of a rate change, 5 ms
    float clockBpm = 120.0f;      // tempo the clock last ran at, at least 10
    float samplesPerBeat = 24000.0f;

    QoSimdPhasor stepPhasor;      // 0..1 over the 16 steps of a cycle
    juce::dsp::AudioBlock<float> phaseBlock; // this block's phases, then its swung phases

    int stepIndex = -1;           // step 0..15 at the end of the previous block; -1: none yet
    int patternPos = 0;           // position of the current step in the pattern; -1 while off
    int wrapCount = 0;            // phase cycles completed since the last reset
    float lastPhase = 0.0f;       // swung phase at the end of the previous block

    std::array<ctrlseq::TrackGate, ctrlseq::numTracks> gateEntries {};
    static constexpr ctrlseq::TrackGate defaultGate { false, -1 };
    std::array<bool, ctrlseq::numTracks> gateHeld {};  // the track's open gate block still runs
    std::array<float, ctrlseq::numTracks> stepProbs {}; // the current pattern's probabilities

    qo::qodsp::QoSwinger<float> swinger;
    juce::Random rng;             // rolls the track probabilities

private:
    juce::HeapBlock<char> phaseMemory;

    JUCE_DECLARE_NON_COPYABLE (CtrlSeq_Engine)
};
