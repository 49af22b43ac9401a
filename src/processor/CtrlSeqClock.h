#pragma once

#include "model/ctrlseq/CtrlSeqTypes.h"

class CtrlSeq_Engine;
class GateCtrlSeqData;

/** The control sequencer's per-block clock: turns the host tempo and position, or a free
    rate, into a swung phase over the 16 steps of a cycle, derives the step and the position
    in the pattern, and decides for each track whether its gate is open in this block and
    from which sample. Settings come from GateCtrlSeqData, the state between blocks lives in
    CtrlSeq_Engine, and the results go back into GateCtrlSeqData. */
class CtrlSeqClock
{
public:
    CtrlSeqClock (CtrlSeq_Engine& engine, GateCtrlSeqData& data);

    /** Advances the clock by one block of numSamples, after the processor has written this
        block's tempo, position and playing state. Never allocates, locks or blocks.
        [audio thread] */
    void advance (int numSamples) noexcept;

private:
    void followHostPosition() noexcept;
    float targetRateHz() noexcept;
    void writeTrackGates() noexcept;
    void startStep (int step, int offset) noexcept;

    CtrlSeq_Engine& engine;
    GateCtrlSeqData& data;

    /** The selected pattern inside the gate lists last taken from the data model; it stays
        valid until the clock takes the next copy. */
    const ctrlseq::PatternGates* currentPattern;
};
