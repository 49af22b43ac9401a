/*
 * Carries a block through the road shared by the distortion units: gate, power check, dry copy,
 * the unit's own stages, mix, and the gate's copy. Derived classes supply the stages and their
 * latency, which delays both the mixer's dry part and the gate copy.
 */
#include "engine/fx/units/QoDistEngineBase.h"

#include <cmath>

QoDistEngineBase::QoDistEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

void QoDistEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    copyDelay.prepare (spec);
    mixer.prepare (spec);
    prepareStages (spec);

    // Read only after prepareStages(), as a unit's latency may come from the stages it has just
    // prepared.
    const auto latency = stageLatency();
    mixer.setWetLatency (latency);
    copyDelay.setDelay (latency);

    reset();
    prepared = true;
}

void QoDistEngineBase::reset()
{
    QoFxEngineBase::reset();
    mixer.reset();
    resetStages();
}

float QoDistEngineBase::readControl (const MyParam<float>& control, int n, float low, float high) const noexcept
{
    return juce::jlimit (low, high, control.value + getModAmount (control, n, 0));
}

void QoDistEngineBase::setMix (const MyParam<float>& control, int n) noexcept
{
    // The power keeps low settings drier: a control of 0.5 gives a wet share of about 0.35.
    mixer.setWetMixProportion (std::pow (readControl (control, n, 0.0f, 1.0f), 1.5f));
}

void QoDistEngineBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1)
        return;

    const auto switches = viewSwitches();
    const auto gated = beginGate (block, switches.ctrlSeqTrack, GatePower::gatedWhateverPower, switches.power);
    // The answer decides below whether endGate() runs, in place of the gate state alone.
    const auto addCopy = delayGateCopy (copyDelay, block, gated, stageLatency() > 0.0f);

    if (followPower (switches.power, mixer, true))
        readControls (n);

    // The stages work in place, so the dry part has to be stored before they run.
    mixer.pushDrySamples (block);
    processStages (block);
    mixer.mixWetSamples (block);

    if (addCopy)
        endGate (block);
}
