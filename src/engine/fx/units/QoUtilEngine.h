#pragma once

#include "dsp/QoStereoWidth.h"
#include "engine/fx/QoFxEngineBase.h"

/** The utility unit (FxId 34): stereo width, then pan, then gain, with no mixer of its own.
    While gated by the control sequencer, or while its power is off, its input fades out and a
    copy fades in around it over 8 ms. */
class QoUtilEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoUtilEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends the gate, width, pan and gain ramps. [audio thread] */
    void reset() override;

    /** Sets the width, pan and gain targets from the controls plus their modulation.
        [audio thread] */
    void updateParams (int blockLength) noexcept;

private:
    static constexpr int curveIndex = 0;
    static constexpr double gainRampSeconds = 0.03;

    QoStereoWidth widthCore;
    juce::dsp::Panner<float> panner;
    juce::dsp::Gain<float> gain;
};
