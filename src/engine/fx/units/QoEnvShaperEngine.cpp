#include "engine/fx/units/QoEnvShaperEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

QoEnvShaperEngine::QoEnvShaperEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                      GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

void QoEnvShaperEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    core.prepare (newSpec);
    mixer.prepare (newSpec);
    reset();
    prepared = true;
}

void QoEnvShaperEngine::reset()
{
    QoFxEngineBase::reset();
    const auto steps = (int) std::floor (spec.sampleRate * controlRampSeconds);
    attackControl.reset (steps);
    sustainControl.reset (steps);
    core.reset();
}

void QoEnvShaperEngine::updateParams (int n) noexcept
{
    const auto& record = fxData.envShaper;

    attackControl.setTargetValue (
        juce::jlimit (0.00001f, 0.999999f, record.attack.value + getModAmount (record.attack, n, curveIndex)));
    sustainControl.setTargetValue (
        juce::jlimit (0.00001f, 0.999999f, record.sustain.value + getModAmount (record.sustain, n, curveIndex)));
    core.setAttackAmount (attackAmount (attackControl.getNextValue()));
    core.setSustainAmount (sustainAmount (sustainControl.getNextValue()));

    const auto mix = record.mix.value + getModAmount (record.mix, n, curveIndex);
    mixer.setWetMixProportion (juce::jlimit (0.0000001f, 0.9999999f, mix));
}

void QoEnvShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.envShaper;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);

    if (followPower (record.power, mixer, true))
        updateParams ((int) block.getNumSamples());

    mixer.pushDrySamples (block);
    core.process (context);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);
}
