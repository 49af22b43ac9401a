/*
 * Limits a block in place: an input gain drives the limiter core, whose look-ahead also sets the
 * delay of the gate's copy. While preparing, the look-ahead goes to the core first and is read
 * back for the copy, so the two stay aligned. A block then passes through the gate, the copy, one
 * step of the controls, the gain and the core, and ends with the gate again if a copy was made.
 */
#include "engine/fx/units/QoLimiterEngine.h"

#include "model/fx/FxDataHandler.h"

#include <cmath>

QoLimiterEngine::QoLimiterEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

float QoLimiterEngine::releaseSeconds (float control) noexcept
{
    // Control 0.5 gives exp (2.77) = 16, so 15 / 255 of the range: about 177 ms.
    return 0.001f * (0.1f + 3000.9f * (std::exp (control * 5.5451774f) - 1.0f) / 255.0f); // ln 256
}

void QoLimiterEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    inputGain.prepare (newSpec);
    inputGain.setRampDurationSeconds (paramRampTime);
    core.prepare (newSpec);
    const auto lookAhead = (int) std::floor (newSpec.sampleRate * lookAheadSeconds);
    core.setLookAhead (lookAhead);
    core.setAttackSeconds ((float) lookAheadSeconds);
    gateCopyDelay.prepare (newSpec);
    gateCopyDelay.setDelay ((float) core.getLookAhead());
    reset();
    prepared = true;
}

void QoLimiterEngine::reset()
{
    QoFxEngineBase::reset();
    // The ramps advance once per updateParams call, so this counts blocks: at 48 kHz it comes to
    // 38 steps.
    const auto steps = (int) std::floor (spec.sampleRate * controlRampSeconds);
    thresholdControl.reset (steps);
    releaseControl.reset (steps);
    inputGain.reset();
    core.reset();
}

void QoLimiterEngine::updateParams (int n) noexcept
{
    const auto& record = fxData.limiter;

    thresholdControl.setTargetValue (
        juce::jlimit (0.00001f, 0.999999f, record.threshold.value + getModAmount (record.threshold, n, curveIndex)));
    core.setThreshold (std::pow (10.0f, thresholdDecibels (thresholdControl.getNextValue()) / 20.0f));

    releaseControl.setTargetValue (
        juce::jlimit (0.00001f, 0.999999f, record.release.value + getModAmount (record.release, n, curveIndex)));
    core.setReleaseSeconds (releaseSeconds (releaseControl.getNextValue()));

    // Level 0.5 gives 0 dB and 0.75 gives +6 dB; the clamp keeps modulation from pushing the gain
    // past ±12 dB.
    const auto level = juce::jlimit (0.0f, 1.0f, record.inGain.value + getModAmount (record.inGain, n, curveIndex));
    inputGain.setGainLinear (std::pow (10.0f, (24.0f * level - 12.0f) / 20.0f));
}

void QoLimiterEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.limiter;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);
    // Must come before the gain and the core, since both overwrite the block that the copy is
    // taken from.
    const auto addCopy = delayGateCopy (gateCopyDelay, block, gated, true);

    updateParams ((int) block.getNumSamples());
    inputGain.process (context);
    core.process (context);

    if (addCopy)
        endGate (block);
}
