#pragma once

#include "dsp/QoEnvShaper.h"
#include "engine/fx/QoMixedCoreEngine.h"

/** The envelope-shaper unit (FxId 29): the QoEnvShaper core with attack and sustain controls
    (0.5 neutral), blended with its input by its own dry/wet mixer (linear rule). Attack and sustain glide one
    step per block over floor (0.0008 × sample rate) blocks.

    While its power is off it fades to dry through its mixer; it resets on the first block after
    its power returns. The control sequencer gates it whatever its power. */
class QoEnvShaperEngine : public QoMixedCoreEngine<QoEnvShaper>
{
public:
    /** [message thread] */
    QoEnvShaperEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Also snaps the attack and sustain ramps. [audio thread] */
    void reset() override;

    const QoEnvShaper& getCore() const noexcept { return core; }

private:
    /** The core's attack amount of a 0..1 control: the control from 0.5 up, 0.005 + 0.99 x
        below, so the softest setting keeps a trace of the attack. */
    static float attackAmount (float control) noexcept { return control >= 0.5f ? control : 0.005f + 0.99f * control; }

    /** The core's sustain amount of a 0..1 control: the control from 0.5 up, 0.01 + 0.98 x
        below. */
    static float sustainAmount (float control) noexcept { return control >= 0.5f ? control : 0.01f + 0.98f * control; }

    static constexpr int curveIndex = 0;
    static constexpr double controlRampSeconds = 0.0008; // in steps of one per block

    void updateParams (int blockLength) noexcept override;

    Ramp attackControl { 0.5f }, sustainControl { 0.5f };
};
