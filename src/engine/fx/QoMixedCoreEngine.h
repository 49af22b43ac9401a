#pragma once

#include "engine/fx/QoFxEngineBase.h"

/** A unit that is one core of the DSP building blocks mixed with its own input: the core runs
    on the block in place and a mixer of the unit's own blends it with the dry input. Its power
    switch goes through that mixer: switched off, the core keeps running while the output fades
    to dry; switched on again, the unit starts from a cleared state. The derived unit maps its
    record onto the core's controls and the mixer's wet proportion (updateParams), once per
    block while powered. */
template <typename Core>
class QoMixedCoreEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoMixedCoreEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                       juce::dsp::DryWetMixingRule mixingRule)
        : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse), mixer (mixingRule)
    {
    }

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        QoFxEngineBase::prepare (newSpec);
        prepareSliders();
        core.prepare (newSpec);
        mixer.prepare (newSpec);
        reset();
        prepared = true;
    }

    /** Ends the gate and mixer ramps, clears the core and the mixer's dry delay. [audio thread] */
    void reset() override
    {
        QoFxEngineBase::reset();
        core.reset();
        mixer.reset();
    }

    /** Keeps the rack's dry block for the mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

protected:
    /** The gating, power and mixing road around the core. [audio thread] */
    void processMixed (const juce::dsp::ProcessContextReplacing<float>& context, int gateTrack, GatePower gatePower,
                       bool powerOn) noexcept
    {
        if (context.isBypassed)
            return;

        auto& block = context.getOutputBlock();
        const auto gated = beginGate (block, gateTrack, gatePower, powerOn);

        if (followPower (powerOn, mixer, true))
            updateParams ((int) block.getNumSamples());

        mixer.pushDrySamples (block);
        runCore (context);
        mixer.mixWetSamples (block);

        if (gated)
            endGate (block);
    }

    /** Writes the core's control targets and the mixer's wet proportion from the record.
        [audio thread] */
    virtual void updateParams (int blockLength) noexcept = 0;

    /** Runs the core on the block in place. [audio thread] */
    virtual void runCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept { core.process (context); }

    /** The range the units hold their 0..1 controls to, and their mix. */
    static constexpr float minControl = 0.00001f, maxControl = 0.999999f;
    static constexpr float minMix = 0.0000001f, maxMix = 0.9999999f;

    /** A control of the record with its modulation, held to low..high. [audio thread] */
    float modulated (const MyParam<float>& control, int blockLength, int curveIndex, float low, float high) const noexcept
    {
        return juce::jlimit (low, high, control.value + getModAmount (control, blockLength, curveIndex));
    }

    Core core;
    UnitMixer mixer;
};
