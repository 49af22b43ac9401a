#pragma once

#include "dsp/QoFreqShifter.h"
#include "engine/fx/QoMixedCoreEngine.h"

/** The frequency shifter unit ("FREQ SHIFTER", FxId 26): shifts every frequency by a number of
    hertz (coarse and fine controls), the right channel by a ratio of it (left-right offset),
    with a blend between the shifted-up and the shifted-down sideband, mixed with the dry input
    by the square-root 3 dB rule. The control sequencer gates it whatever its power. */
class QoFreqShifterEngine : public QoMixedCoreEngine<QoFreqShifter>
{
public:
    /** [message thread] */
    QoFreqShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    void updateParams (int blockLength) noexcept override;
};
