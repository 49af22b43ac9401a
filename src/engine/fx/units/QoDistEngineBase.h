#pragma once

#include "engine/fx/QoFxEngineBase.h"

/** What the lo-fi, clipper, OD/distortion, wavefolder and pulse-modulator units share: their
    stages run between a mixer of their own (square-root 3 dB rule, wet share = mix^1.5) and the
    gating road, which takes them whatever their power. Switched off, a unit keeps processing
    while the mixer fades it to dry; switched on again, it starts from a cleared state.

    Stages that delay the signal (the 2x oversamplers) report their latency, which the unit
    reports to the rack; the mixer delays its dry part and the gating road its copy by the same
    amount, so neither combs with the processed signal. */
class QoDistEngineBase : public QoFxEngineBase
{
public:
    /** Prepares the gate copy delay, the mixer and the stages, then lines the dry paths up
        with the stages' latency and resets. Allocates.
        [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Ends the gate and mixer ramps and clears the stages. [audio thread] */
    void reset() override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Keeps the rack's dry block for the mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

    /** The stages' latency in whole samples; 0 before prepare. [any thread] */
    int getNumLatency() const override { return (int) stageLatency(); }

    /** dB of an output gain control: −12 dB at 0 to +12 dB at 1. [any thread] */
    static float outputGainDb (float control) noexcept { return 24.0f * control - 12.0f; }

protected:
    /** [message thread] */
    QoDistEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** The record fields the shared road reads. */
    struct Switches
    {
        int ctrlSeqTrack;
        bool power;
    };

    /** [audio thread] */
    virtual Switches viewSwitches() const noexcept = 0;

    /** Sizes the stages for the spec. [message thread, from prepare] */
    virtual void prepareStages (const juce::dsp::ProcessSpec& spec) = 0;

    /** Clears the stages and snaps their ramps. [audio thread] */
    virtual void resetStages() noexcept = 0;

    /** The stages' latency in host samples, fractional. [any thread] */
    virtual float stageLatency() const noexcept { return 0.0f; }

    /** Reads the record into the stages and the mixer; only while powered. [audio thread] */
    virtual void readControls (int blockLength) noexcept = 0;

    /** Runs the stages on the block in place. [audio thread] */
    virtual void processStages (juce::dsp::AudioBlock<float> block) noexcept = 0;

    /** A modulated control (value plus modulation) held to [low, high]. [audio thread] */
    float readControl (const MyParam<float>& control, int blockLength, float low, float high) const noexcept;

    /** Sets the wet share from a mix control: mix^1.5, the control held to [0, 1]. [audio thread] */
    void setMix (const MyParam<float>& control, int blockLength) noexcept;

    UnitMixer mixer;

private:
    GateCopyDelay copyDelay { UnitMixer::maxWetLatency };
};
