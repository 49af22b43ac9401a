#pragma once

#include "engine/fx/QoDlEngineBase.h"

/** The simple delay (FxId 1): the shared delay road and nothing else. */
class QoSmpDlEngine : public QoDlEngineBase
{
public:
    /** [message thread] */
    QoSmpDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
        : QoDlEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
    {
    }
};
