#pragma once

#include "dsp/StepShapeGenerator.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModSmoother.h"
#include "engine/mod/QoModStepClock.h"

struct StepSeqData;

/** The 16-step value sequencer ("STEP SEQ", ModId 24..27). A swung step clock runs through
    sixteen steps per cycle, free or tempo-synced; the steps played cycle through the record's
    range of step indices. Each played step renders its value with its step shape over the step;
    connected steps are rendered as one shape stretched over the run. Jitter, smoothing, the
    output level and the control-sequencer gate follow. Writes channel ModId and tells the panel
    which step (the start of its run) is playing. */
class QoStepSeqEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoStepSeqEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Sizes the step clock's phases and sets the rate constants, then resets.
        [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Restarts the clock at phase 0 and forgets the run; the current step stays, so the next
        block counts a new step only if its step differs. [audio thread] */
    void reset() override;

    /** [audio thread] */
    void syncToHost (float ppqPosition, bool force) override;

    /** Restarts the cycle count and the clock; the next alignment takes the host position
        again. [audio thread] */
    void loopBackToStart() override;

private:
    StepSeqData& record() noexcept;
    /** Sets the clock's rate, the smoothing, level and jitter for a block; returns whether the
        clock must align to the host before it renders. */
    bool updateControls (const StepSeqData& data, int n) noexcept;
    void startStep (StepSeqData& data, const QoModStepClock::StepChange& change, juce::dsp::AudioBlock<float> output) noexcept;
    void prepareNewStepShape (const StepSeqData& data, int start, int end) noexcept;
    void renderShape (juce::dsp::AudioBlock<float> output) noexcept;

    int runStart = -1;           ///< first step of the run being played; −1 when none is known
    bool runEnded = false;       ///< the last played step ended its run
    float jitterAmount = 0.0f;   ///< drawn every block; a step takes the amount of its first block
    float lastShapeValue = 0.0f; ///< the last rendered value, before smoothing, level and gate

    QoModStepClock stepClock;
    StepShapeGenerator shapes;
    QoModSmoother smoother;
    juce::Random random;   ///< seeded from the system at construction
};
