#pragma once

#include "dsp/QoVibrato.h"
#include "engine/fx/units/QoCoreFxUnit.h"

/** The vibrato unit (FxId 9): the vibrato core followed by an output gain, fully wet. Switched
    off it is not bypassed: the core keeps sweeping at its smallest depth (0.01, which leaves a
    fixed 1 ms delay) through its filters, and the gain returns to unity. */
class QoVibratoEngine : public QoCoreFxUnit<QoVibrato, VibratoData, &FxDataHandler::vibrato>
{
public:
    /** [message thread] */
    QoVibratoEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Prepares the core and the output gain. [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Resets the core; the output gain at its target. [audio thread] */
    void reset() override;

private:
    void updateParams (int blockLength) noexcept override;
    void processCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;

    static constexpr float powerOffDepth = 0.01f;

    juce::dsp::Gain<float> outputGain;
    /** 0.1 Hz at 0 to 10 Hz at 1. */
    juce::dsp::LookupTableTransform<float> rateCurve;
};
