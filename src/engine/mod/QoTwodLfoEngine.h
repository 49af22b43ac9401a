#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModPhaseClock.h"

struct TwodLfoData;

/** The 2D LFO ("2DLFO", ModId 32..35): a point moving round one of six closed figures, its X
    and Y written into channels 32 + 2i and 33 + 2i (i = ModId − 32), each in −0.5..0.5. One phase
    ramp, free or tempo-synced, drives the figure; the Shape control turns the X and Y phases
    against each other (ramped over 512 samples) and the Size control scales the figure. */
class QoTwodLfoEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoTwodLfoEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Phase 0, the shape ramp at 0, the level ramps at their targets. [audio thread] */
    void reset() override;

    /** Hands the last X and Y of the last block to the display. [audio thread] */
    void updateDispSig() override;

    /** [audio thread] */
    void syncToHost (float ppqPosition, bool force) override;

private:
    TwodLfoData& record() noexcept;

    QoModPhaseClock clock;
    Ramp shapeRamp;
    float displayX = 0.0f, displayY = 0.0f;
};
