#pragma once

#include "engine/mod/QoModEngineBase.h"

/** The XY pad (ModId 16..19): the two coordinates of a pad point as two channels, X on
    16 + 2i and Y on 17 + 2i for unit i, each −0.5..0.5 with 0 at the pad's centre and smoothed
    over 512 samples (fewer below 8 kHz). */
class QoXyEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoXyEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Both coordinates jump to their targets. [audio thread] */
    void reset() override;

    /** The pad point, 0..1 on both axes, for the panel. [audio thread] */
    void updateDispSig() override;

private:
    void writeAxis (Ramp& axis, const MyParam<float>& control, juce::dsp::AudioBlock<float> out, int blockLength) noexcept;

    Ramp xRamp, yRamp;
};
