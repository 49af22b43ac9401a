#pragma once

#include "dsp/QoAHDR.h"
#include "engine/fx/QoFxEngineBase.h"

/** The envelope-trigger unit ("ENVTRIG", FxId 41): an attack-hold-decay envelope shapes the
    input, so the wet signal sounds only after a trigger.

    Manual mode: the trigger control starts envelope A whenever A is idle, and the engine writes
    the control's value back to 0 (a held button fires once). Sequenced mode (power on, sequencer
    on, a track chosen): each gate start of the track starts an envelope whose times follow one
    sequencer step; envelopes A and B take turns, so a new gate never cuts the previous one off,
    and a 50 ms crossfade switches between them. The gate only triggers: the common gating gains
    are not used. Output gain −12..+12 dB; its own mixer (linear rule) blends dry and wet. */
class QoEnvTrigEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoEnvTrigEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the ramps, clears the buffers and gives both envelopes their resting times; running
        envelopes keep their state and level. [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the unit mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

private:
    static constexpr int maxChannels = 2;

    /** Reads the controls; returns the first sample the envelopes work from. */
    int readControlsAndTrigger (int blockLength) noexcept;
    void triggerManually (float attack, float hold, float decay) noexcept;
    void triggerFromGate (float attack, float hold, float decay, int track) noexcept;
    void shape (juce::dsp::AudioBlock<float> block, int from) noexcept;

    UnitMixer mixer { juce::dsp::DryWetMixingRule::linear };
    juce::dsp::Gain<float> outputGain;
    bool triggerLatch = false;
    QoAHDR envelopeA, envelopeB;
    juce::dsp::DryWetMixer<float> crossfader { 0 };
    juce::AudioBuffer<float> envelopeBuffer, shapedCopy;
};
