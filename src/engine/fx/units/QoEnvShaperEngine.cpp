/*
 * Feeds the envelope-shaper core its two amounts and hands gating, power and the dry/wet blend to
 * the shared base through processMixed().
 */
#include "engine/fx/units/QoEnvShaperEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

QoEnvShaperEngine::QoEnvShaperEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                      GateCtrlSeqData& seqDataToUse)
    // Linear, so that a full mix is the shaped signal alone, not a −70 dB trace of dry with it.
    : QoMixedCoreEngine (id, fxDataToUse, modDataToUse, seqDataToUse, juce::dsp::DryWetMixingRule::linear)
{
}

void QoEnvShaperEngine::reset()
{
    QoMixedCoreEngine::reset();
    // At 48 kHz this is floor (38.4) = 38 steps; updateParams takes one step per call, so a glide
    // lasts 38 calls.
    const auto steps = (int) std::floor (spec.sampleRate * controlRampSeconds);
    attackControl.reset (steps);
    sustainControl.reset (steps);
}

void QoEnvShaperEngine::updateParams (int n) noexcept
{
    const auto& record = fxData.envShaper;

    attackControl.setTargetValue (modulated (record.attack, n, curveIndex, minControl, maxControl));
    sustainControl.setTargetValue (modulated (record.sustain, n, curveIndex, minControl, maxControl));
    // The mapping comes after the ramp. Both halves meet at 0.5, so a glide across neutral doesn't
    // jump: a control of 0.4 gives 0.401 for attack and 0.402 for sustain.
    core.setAttackAmount (attackAmount (attackControl.getNextValue()));
    core.setSustainAmount (sustainAmount (sustainControl.getNextValue()));

    mixer.setWetMixProportion (modulated (record.mix, n, curveIndex, minMix, maxMix));
}

void QoEnvShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& record = fxData.envShaper;
    processMixed (context, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);
}
