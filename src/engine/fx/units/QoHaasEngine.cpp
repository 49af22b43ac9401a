/*
 * Delays one of two channels by an amount taken from a single offset control, to widen the sound.
 * process() computes both lags for the block, runs the core in place, and wraps it in the base's
 * gate fade.
 */
#include "engine/fx/units/QoHaasEngine.h"

#include "model/fx/FxDataHandler.h"

QoHaasEngine::QoHaasEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                            GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

void QoHaasEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    haasCore.prepare (newSpec);
    prepared = true;
}

void QoHaasEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.haas;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    // At 48000 Hz, 0.25 delays the left channel by 960 samples and 0.75 the right by 960; 0.5
    // delays neither.
    const auto v = juce::jlimit (0.00001f, 0.999999f,
                                 record.haasOffset.value + getModAmount (record.haasOffset, (int) block.getNumSamples(), curveIndex));
    const auto rate = haasCore.getSampleRate();
    auto left = 0.0, right = 0.0;
    if (v < 0.5f)
        left = rate * (maxLagSeconds - 2.0 * v * maxLagSeconds);
    else if (v > 0.5f)
        right = rate * ((2.0 * v - 1.0) * maxLagSeconds);
    // Both channels are set each time, so the side that is no longer delayed goes back to zero.
    haasCore.setDelaySamples (0, (float) left);
    haasCore.setDelaySamples (1, (float) right);

    haasCore.process (context);

    if (gated)
        endGate (block);
}
