#pragma once

#include "dsp/QoFreqShifter.h"
#include "engine/fx/QoFxEngineBase.h"

/** The frequency shifter unit ("FREQ SHIFTER", FxId 26): shifts every frequency by a number of
    hertz (coarse and fine controls), the right channel by a ratio of it (left-right offset),
    with a blend between the shifted-up and the shifted-down sideband, and mixes the result with
    the dry input by a mixer of its own (square-root 3 dB rule).

    Switched off, it keeps shifting while its output fades to dry; switched on again, it starts
    from a cleared state. The control sequencer gates it whatever its power. */
class QoFreqShifterEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoFreqShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends the gate and mixer ramps and clears the shifter. [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

private:
    void updateParams (int blockLength) noexcept;

    QoFreqShifter shifter;
    UnitMixer mixer;
};
