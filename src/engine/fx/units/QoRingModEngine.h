#pragma once

#include "dsp/QoRingMod.h"
#include "engine/fx/QoMixedCoreEngine.h"

/** The ring modulator unit ("RING MOD", FxId 42): multiplies the signal by a sine carrier of
    1 Hz to 10 kHz, the right carrier offset by up to ±500 Hz, mixed with the dry input by the
    linear rule (dry 1 − mix, wet mix). While its power is off the gating road also passes its
    input around it. */
class QoRingModEngine : public QoMixedCoreEngine<QoRingMod>
{
public:
    /** [message thread] */
    QoRingModEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    void updateParams (int blockLength) noexcept override;
};
