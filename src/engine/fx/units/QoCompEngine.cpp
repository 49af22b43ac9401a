/*
 * Compresses a block in place, applies make-up and output gain, and blends the result with the dry
 * input. Each powered block first steps the control ramps and writes to the core only what moved,
 * then the audio passes gate, core, gain and mixer. Because unchanged settings are not rewritten,
 * reset() has to bring the core into line with the ramps it snaps. The levels for the panel are
 * posted last, from the core's peaks.
 */
#include "engine/fx/units/QoCompEngine.h"

#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Moves a ramp one step toward its new target; returns whether its value changed. */
bool step (juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& ramp, float target) noexcept
{
    // Read before the target is set, so that a ramp without steps, which jumps at once, also
    // counts as moved.
    const auto before = ramp.getCurrentValue();
    ramp.setTargetValue (target);
    return ramp.getNextValue() != before;
}

float decibelsToGain (float decibels) noexcept { return std::pow (10.0f, decibels / 20.0f); }
} // namespace

QoCompEngine::QoCompEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                            GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
}

float QoCompEngine::thresholdDecibels (float control) noexcept
{
    // The exponent below 1 spends less of the control's travel on the lowest thresholds: 0.5 gives
    // 66 · 0.616 − 60, about −19.4 dB.
    return 66.0f * std::pow (control, 0.7f) - 60.0f;
}

float QoCompEngine::makeUpGain (float ratio, float linearThreshold) noexcept
{
    // Ratio 4 at a threshold of 0.1 gives 0.75 · 10 · 0.5 = 3.75. A ratio of 1 would give 0, which
    // the lower limit turns into unity gain.
    return juce::jlimit (1.0f, 100.0f, (1.0f - 1.0f / ratio) * (1.0f / linearThreshold) * 0.5f);
}

float QoCompEngine::ratioAt (float control) const noexcept
{
    return 1.0f + 9.0f * sharedTable->lut17.processSample (control);
}

float QoCompEngine::attackSecondsAt (float control) const noexcept
{
    // The factor 0.001 turns milliseconds into seconds; a control of 0.5 gives about 92 ms.
    return 0.001f * (1.0f + 499.0f * sharedTable->lut17.processSample (control));
}

float QoCompEngine::releaseSecondsAt (float control) const noexcept
{
    return 0.001f * (8.5f + 1191.5f * sharedTable->lut17.processSample (control));
}

void QoCompEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    core.prepare (newSpec);
    outputGain.prepare (newSpec);
    outputGain.setRampDurationSeconds (paramRampTime);
    mixer.prepare (newSpec);
    // Needs the spec stored by the base, since the ramp lengths come from its sample rate.
    reset();
    prepared = true;
}

void QoCompEngine::reset()
{
    QoFxEngineBase::reset();

    // Counted in blocks, because step() advances a ramp once per block: 48000 Hz gives 48 of them.
    const auto steps = (int) std::floor (spec.sampleRate * controlRampSeconds);
    for (auto* ramp : { &thresholdControl, &ratioControl, &attackControl, &releaseControl })
        ramp->reset (steps);
    // The ramps now rest at their targets, so the next step() may report no change and
    // updateParams() would leave old values in the core; ratio and times are therefore written
    // here.
    core.setRatio (ratioAt (ratioControl.getCurrentValue()));
    applyTimes();
    core.reset();

    outputGain.reset();
    mixer.reset();
}

void QoCompEngine::applyTimes() noexcept
{
    core.setAttackSeconds (attackSecondsAt (attackControl.getCurrentValue()));
    core.setReleaseSeconds (releaseSecondsAt (releaseControl.getCurrentValue()));
}

void QoCompEngine::updateParams (int n) noexcept
{
    const auto& record = fxData.comp;

    const auto threshold = juce::jlimit (0.00001f, 0.999999f, record.threshold.value + getModAmount (record.threshold, n, levelCurve));
    // The ramp starts below the clamp, so the first block always sets the threshold.
    const auto thresholdMoved = step (thresholdControl, threshold);
    if (thresholdMoved)
        core.setThreshold (decibelsToGain (thresholdDecibels (thresholdControl.getCurrentValue())));

    const auto ratio = juce::jlimit (0.00001f, 0.999999f, record.ratio.value + getModAmount (record.ratio, n, levelCurve));
    // step() stands left of the || so that the ratio ramp advances in every call; the other way
    // round, a moving threshold would skip it.
    if (step (ratioControl, ratio) || thresholdMoved)
        core.setRatio (ratioAt (ratioControl.getCurrentValue()));

    // Stepped on its own line so that both time ramps advance whichever of them moves. A control
    // of 0 equals the ramp's initial value and reports no move, but reset() has already written
    // the times for it.
    const auto attackMoved = step (attackControl, record.attack);
    if (step (releaseControl, record.release) || attackMoved)
        applyTimes();

    const auto mix = record.mix.value + getModAmount (record.mix, n, mixCurve);
    mixer.setWetMixProportion (juce::jlimit (0.0000001f, 0.9999999f, mix));

    // Reads ratio and threshold back from the core, so it has to follow the setters above; the
    // make-up gain thus glides with both ramps.
    const auto makeUp = record.autoGain ? makeUpGain (core.getRatio(), core.getThreshold()) : 1.0f;
    const auto level = juce::jlimit (0.00000001f, 1.0f, record.outGain.value + getModAmount (record.outGain, n, mixCurve));
    // A level of 0.5 gives 0 dB, leaving the make-up gain alone.
    outputGain.setGainLinear (makeUp * decibelsToGain (24.0f * level - 12.0f));
}

void QoCompEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    auto& record = fxData.comp;
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhilePowered, record.power);

    if (followPower (record.power, mixer, false))
        updateParams ((int) block.getNumSamples());

    // The core overwrites the block, so the dry signal has to be taken first; it is the gated one.
    mixer.pushDrySamples (block);
    core.process (context);
    outputGain.process (context);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);

    record.pushLevel (core.getInputPeak() * levelScale);
    // A largest gain of 0.25 posts a reduction of 0.75. Relaxed order orders no other data around
    // this store.
    record.dispGain.store (1.0f - core.getGainPeak(), std::memory_order_relaxed);
}
