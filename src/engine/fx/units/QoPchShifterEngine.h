#pragma once

#include "dsp/QoGrainShifter2.h"
#include "engine/fx/QoFxEngineBase.h"

/** The pitch shifter unit ("PITCH SHIFTER", FxId 25): transposes by up to an octave either way
    plus a fine offset of up to half a semitone, through the grain shifter, and mixes the
    result with the dry input by a mixer of its own (square-root 3 dB rule).

    Switched off, it keeps shifting while its output fades to dry; switched on again, it starts
    from a cleared state. The control sequencer gates it whatever its power. */
class QoPchShifterEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoPchShifterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends the gate and mixer ramps and clears the shifter. [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

    /** The shifter's pitch control (frequency ratio − 1) for a transposition in semitones
        (held to ±12) and a fine position 0..1 (0.5 none, ±0.5 semitone at the ends). [any thread] */
    static float pitchTarget (float semitones, float fine) noexcept;

private:
    void updateParams (int blockLength) noexcept;

    QoGrainShifter2 shifter;
    UnitMixer mixer;
};
