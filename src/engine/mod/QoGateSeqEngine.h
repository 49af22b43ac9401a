#pragma once

#include "engine/GateSeqDirShapeHelper.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModStepClock.h"

struct GateSeqData;

/** The 16-step on/off sequencer on a 4 × 4 grid ("GATESQ", ModId 48..51). Its swung step clock
    is the step sequencer's; the steps are counted modulo the pattern size, mapped onto the grid
    in one of ten orders (rows, columns, snakes, spirals), optionally reversed, and an open step
    sounds with the record's probability. Writes 1 (open) or 0 (closed) into channel ModId,
    times the control-sequencer gate. */
class QoGateSeqEngine : public QoModEngineBase
{
public:
    static constexpr int numDirections = 10;

    /** [message thread] */
    QoGateSeqEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Sizes the step clock's phases and sets the rate constants, then resets.
        [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Restarts the clock at phase 0 with no step played (the channel is 0 until the next
        step). [audio thread] */
    void reset() override;

    /** Hands the played step to the panel. [audio thread] */
    void updateDispSig() override;

    /** [audio thread] */
    void syncToHost (float ppqPosition, bool force) override;

    /** Restarts the cycle count and the clock with no step played; the next alignment takes
        the host position again. [audio thread] */
    void loopBackToStart() override;

    /** The grid cell played at pattern position 0..15 in direction 0..9 (others play the
        position as it is), before any reversal. [any thread] */
    static int cellOf (int position, int direction, const GateSeqDirShapeHelper& spirals) noexcept;

private:
    GateSeqData& record() noexcept;
    bool startStep (const GateSeqData& data, int step, int n) noexcept;

    int playedStep = -1;   ///< grid cell of the current step; −1 before the first step
    bool gateOn = false;

    QoModStepClock stepClock;
    juce::SharedResourcePointer<GateSeqDirShapeHelper> spirals;
    juce::Random random;   ///< seeded from the system at construction
};
