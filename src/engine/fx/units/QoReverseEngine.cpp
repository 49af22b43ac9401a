/*
 * Binds the repeat engine to the reverse record and selects backward capture, adding no processing
 * of its own.
 */
#include "engine/fx/units/QoReverseEngine.h"

#include "model/fx/FxDataHandler.h"

QoReverseEngine::QoReverseEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoRepeatEngine (id, fxDataToUse, modDataToUse, seqDataToUse, fxDataToUse.reverse, Capture::backward)
{
}
