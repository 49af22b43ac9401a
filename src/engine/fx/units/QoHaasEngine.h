#pragma once

#include "dsp/QoHaas.h"
#include "engine/fx/QoFxEngineBase.h"

/** The Haas unit (FxId 35): delays one channel by up to 40 ms, the left one at one end of its
    control and the right one at the other, neither at the middle. No mixer of its own: while
    gated or while its power is off, its input fades out and a copy fades in around it. */
class QoHaasEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoHaasEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    static constexpr int curveIndex = 1;
    static constexpr double maxLagSeconds = 0.04;

    QoHaas haasCore;
};
