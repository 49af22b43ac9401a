#pragma once

#include "engine/fx/units/QoRepeatEngine.h"

/** The reverse unit ("REVERSE", FxId 39): the repeat unit with its capture stored backwards, so
    every loop pass plays the captured stretch in reverse, starting from its last sample and faded
    in over its first 128 samples. Triggering, the two players, length, speed, filters, pan,
    volume and mix are the repeat unit's; its settings are the reverse record's. */
class QoReverseEngine : public QoRepeatEngine
{
public:
    /** [message thread] */
    QoReverseEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);
};
