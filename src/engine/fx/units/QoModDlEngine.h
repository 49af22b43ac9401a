#pragma once

#include "dsp/QoModDelay.h"
#include "engine/fx/QoLfoDlEngineBase.h"

/** The modulated delay (FxId 4): a stereo delay whose time an LFO sweeps (rate 0.05 to 20 Hz,
    depth, stereo offset), with optional ping-pong, on the QoModDelay core. Swap and
    cross-feedback are not read.

    The core's line is sized from the tempo, with a tenth of a second to spare for the sweep:
    at once while preparing, and after a reset by asking for a line that the message thread
    builds in syncOwnParts(). */
class QoModDlEngine : public QoLfoDlEngineBase
{
public:
    /** [message thread] */
    QoModDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Builds the line a reset asked for. [message thread] */
    bool syncOwnParts() override { return modDelay.buildRequestedDelay(); }

    /** The core, for reading what the engine wrote into it. */
    const QoModDelay& getCore() const noexcept { return modDelay; }

private:
    /** The core's longest delay for the current tempo, in samples. */
    int maxDelayForTempo() const noexcept;
    void prepareCore (const juce::dsp::ProcessSpec& spec) override;
    void resetUnit() noexcept override;
    void applyOwnControls (int blockLength) noexcept override;

    const ModDlData& modRecord;
    QoModDelay modDelay;
};
