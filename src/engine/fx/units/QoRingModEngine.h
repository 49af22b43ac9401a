#pragma once

#include "dsp/QoRingMod.h"
#include "engine/fx/QoFxEngineBase.h"

/** The ring modulator unit ("RING MOD", FxId 42): multiplies the signal by a sine carrier of
    1 Hz to 10 kHz, the right carrier offset by up to ±500 Hz, and mixes the result with the
    dry input by a mixer of its own with the linear rule (dry 1 − mix, wet mix).

    Switched off, the gating road passes its input around it while its output fades to dry;
    switched on again, it starts from a cleared state. */
class QoRingModEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoRingModEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends the gate and mixer ramps and clears the modulator. [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

private:
    void updateParams (int blockLength) noexcept;

    QoRingMod modulator;
    UnitMixer mixer { juce::dsp::DryWetMixingRule::linear };
};
