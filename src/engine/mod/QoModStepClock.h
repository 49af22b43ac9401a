#pragma once

#include "dsp/QoSwinger.h"
#include "engine/mod/QoModPhaseClock.h"
#include "model/shared/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

/** The clock of the step and gate sequencers: a phase ramp through sixteen steps per cycle,
    warped by the swing table of the shuffle control, that counts its cycles and reports where
    in a block a new step begins. The step position since the last restart is the step plus
    sixteen per counted cycle. */
class QoModStepClock
{
public:
    static constexpr int numSteps = 16;

    /** The step at the end of a block and, when it differs from the step before, the first
        sample of the block that lies in another step than the step before. */
    struct StepChange
    {
        bool isNew = false;
        int step = 0;
        int firstSample = 0;
    };

    /** Uses the step-rate and shuffle curves of tables, which must outlive the clock. */
    explicit QoModStepClock (const SharedTable& tables);

    /** Sizes the phase buffer for the largest block, builds the swing table and resets. Allocates.
        [message thread, from the owner's prepare] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Phase 0, no cycle counted, the phases cleared; the current step stays, so the next block
        counts a new step only if its step differs. [audio thread] */
    void reset() noexcept;

    /** The host moved back: the phase and the cycle count start again. [audio thread] */
    void restartCycles() noexcept;

    /** Renders the phases of a block of n samples, swung by the shuffle control (−1..1), and
        counts a cycle when the block ends below where the previous one ended. Only the samples
        the step search needs are warped here; getPhases() warps the rest, so an owner that
        reads only the step change (the gate sequencer) never pays for them. [audio thread] */
    StepChange advance (int n, float shuffle) noexcept;

    /** A step's position counted from the last restart: step + 16 × cycles. [audio thread] */
    juce::int64 positionOf (int step) const noexcept { return (juce::int64) step + (juce::int64) numSteps * cycleCount; }

    /** The swung phases of the last block. [audio thread] */
    juce::dsp::AudioBlock<float> getPhases() noexcept;

    QoModPhaseClock clock;
    int currentStep = -1;   ///< step 0..15 at the end of the last block; −1 before the first

private:
    static int stepOfPhase (float phase) noexcept;

    const SharedTable& tables;
    qo::qodsp::QoSwinger<float> swinger;
    juce::AudioBuffer<float> phases;
    float previousPhase = 0.0f;
    int cycleCount = 0;
    int numUnswung = 0; ///< the phases rendered by the last advance and not yet warped
};
