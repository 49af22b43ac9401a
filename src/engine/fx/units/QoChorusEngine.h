#pragma once

#include "dsp/QoChorus.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The chorus unit (FxId 7): one modulated delay per channel with feedback, between a low-cut
    and a high-cut filter, never beyond an even dry/wet blend (its mix control gives a wet
    proportion of at most 0.5). Its LFO shape is the core's sine-based one. */
class QoChorusEngine : public QoCoreFxUnit<QoChorus, ChorusData, &FxDataHandler::chorus>
{
public:
    /** [message thread] */
    QoChorusEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

private:
    void updateParams (int blockLength) noexcept override;

    /** 0.1 Hz at 0 to 5 Hz at 1. */
    juce::dsp::LookupTableTransform<float> rateCurve;
};
