#pragma once

#include "engine/fx/units/QoReverbUnitBase.h"

/** The plate reverb unit (FxId 31): high-pass, low-pass, diffuser, tank and gain, mixed with
    the unit's input and ducked by it. */
class QoReverbEngine : public QoReverbUnitBase
{
public:
    /** [message thread] */
    QoReverbEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

private:
    const ReverbData& reverbRecord() const noexcept override;
};
