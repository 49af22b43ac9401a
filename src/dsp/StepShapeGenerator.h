#pragma once

#include "dsp/QoSimdPhasor.h"
#include "model/shared/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

/** Renders one step of the step sequencer: the step value shaped over the step by one of seven
    shapes, plus an offset, silenced by the gate once the step's sounding part has run out. The
    owner sets the fields at every new step (value, shape, gate, the phasor's increment and start
    phase) and clears `gateClosed`. */
class StepShapeGenerator
{
public:
    enum Shape
    {
        flat = 0,
        fall,      // 1 − x
        earlyFall,
        lateFall,
        rise,      // x
        lateRise,
        earlyRise,
        numShapes
    };

    /** Builds on the process-wide tables; their first holder allocates them. [message thread] */
    StepShapeGenerator();

    /** Runs the phasor over channel 0 of phaseBlock, then writes the shaped step into output.
        [audio thread] */
    void process (juce::dsp::AudioBlock<float>& phaseBlock, juce::dsp::AudioBlock<float>& output) noexcept;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    bool bipolar = false;    // the value is centred (value − 0.5)
    int shape = flat;        // outside 0..6: silence
    float stepRate = 0.0f;   // kept for the owner
    float value = 0.0f;      // 0..1
    float gateLength = 1.0f; // sounding fraction of the step; 1 or more: no gate
    bool gateClosed = false; // set once the gate closed in this step
    int tieCount = 0;        // kept for the owner
    float offset = 0.0f;     // added to the output
    QoSimdPhasor phasor;     // one-shot, no offset, no rate ramp: step start phase → end value

private:
    void closeGateAtRunEnd (const float* phases, int numPhases, juce::dsp::AudioBlock<float>& output) noexcept;
};
