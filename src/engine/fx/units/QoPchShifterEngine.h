#pragma once

#include "dsp/QoGrainShifter2.h"
#include "engine/fx/QoMixedCoreEngine.h"

/** The pitch shifter unit ("PITCH SHIFTER", FxId 25): transposes by up to an octave either way
    plus a fine offset of up to half a semitone through the grain shifter, mixed with the dry
    input by the square-root 3 dB rule. The control sequencer gates it whatever its power. */
class QoPchShifterEngine : public QoMixedCoreEngine<QoGrainShifter2>
{
public:
    /** [message thread] */
    QoPchShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** The shifter's pitch control (frequency ratio − 1) for a transposition in semitones
        (held to ±12) and a fine position 0..1 (0.5 none, ±0.5 semitone at the ends). [any thread] */
    static float pitchTarget (float semitones, float fine) noexcept;

private:
    void updateParams (int blockLength) noexcept override;
    void runCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
};
