/*
 * Supplies the plate reverb's settings record from the shared effects data, while the base class
 * does all the processing.
 */
#include "engine/fx/units/QoReverbEngine.h"

#include "model/fx/FxDataHandler.h"

QoReverbEngine::QoReverbEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoReverbUnitBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

const ReverbData& QoReverbEngine::reverbRecord() const noexcept { return fxData.reverb; }
