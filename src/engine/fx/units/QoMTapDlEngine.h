#pragma once

#include "dsp/QoMTapDelay.h"
#include "engine/fx/QoLfoDlEngineBase.h"

/** The multi-tap delay (FxId 5): four taps at the delay time and three multiples of it set by
    the spread, on the QoMTapDelay core. Ping-pong, swap and cross-feedback have no effect.

    The unit has no controls for the core's tap modulation; it feeds the modulated delay's laws
    the values of controls standing at zero: a 0.05 Hz LFO with the right side in step. */
class QoMTapDlEngine : public QoLfoDlEngineBase
{
public:
    /** [message thread] */
    QoMTapDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

private:
    void applyOwnControls (int blockLength) noexcept override;

    const MTapDlData& tapRecord;
    QoMTapDelay taps;
};
