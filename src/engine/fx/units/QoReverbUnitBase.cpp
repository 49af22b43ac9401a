/*
 * Runs a plate reverb in place on each block: it reads the controls, keeps a dry copy, lets the
 * wet path overwrite the block, ducks the result and mixes the two. Pre-delay, damping and decay
 * go to smoothers inside the diffuser and tank, while the two cutoffs glide on ramps held here.
 * Derived units supply the record and may add stages and controls through the virtual hooks.
 * prepare must run before process, as it prepares the stages and sets the low-pass ceiling.
 */
#include "engine/fx/units/QoReverbUnitBase.h"

#include "dsp/QoFastMath.h"
#include "model/fx/FxDataHandler.h"

#include <cmath>

namespace
{
constexpr float maxPreDelaySeconds = 0.5f;
constexpr float ln8 = 2.0794415f;
constexpr float minMix = 0.000001f, maxMix = 0.9999999f;
constexpr float minWet = 0.0000001f, maxWet = 0.9999999f;
// Bends the mix control so that the wet share grows slowly at first: a mix of 0.5 gives 0.5 to the
// power 2.1, about 0.23.
constexpr float mixExponent = 2.1f;

/** Gain per tank pass for a decay control x: 0.11 to 0.9995. */
float decayGain (float x) noexcept { return 0.11f + 0.8895f * std::pow (x, 0.4f); }
} // namespace

QoReverbUnitBase::QoReverbUnitBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoReverbUnitBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    // The cutoff has to stay below half the sample rate: 32 kHz gives 15840 Hz, while 44.1 kHz
    // allows the full 20 kHz.
    lowPassCeiling = std::min (0.495f * (float) spec.sampleRate, lowPassHighHz);

    highPass.prepare (spec);
    lowPass.prepare (spec);
    diffuser.prepare (spec);
    tank.prepare (spec);
    outputGain.prepare (spec);
    outputGain.setRampDurationSeconds (paramRampTime);
    mixer.prepare (spec);
    prepareOwnStages (spec);
    ducker.prepare (spec);
    reset();
    prepared = true;
}

void QoReverbUnitBase::reset()
{
    QoFxEngineBase::reset();
    // One step of these ramps is one block, not one sample, because glideCutoff takes one value
    // per call: at 48 kHz the length is 19 steps, so a glide lasts 19 blocks.
    for (auto* ramp : { &highPassRamp, &lowPassRamp })
    {
        ramp->reset ((int) std::floor (cutoffRampSeconds * spec.sampleRate));
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());
    }
    highPass.reset();
    lowPass.reset();
    diffuser.reset();
    tank.reset();
    outputGain.reset();
    mixer.reset();
    ducker.reset();
    resetOwnStages();
    // The snapped ramps no longer count as moving, so without this flag glideCutoff would return
    // early and leave the filters' cutoffs as they were.
    refreshRequested = true;
}

void QoReverbUnitBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = reverbRecord();
    const auto n = (int) block.getNumSamples();

    // The ducker listens to the unit's input, so it is fed before runWet overwrites the block.
    if (record.duckSens > 0.0f)
        ducker.pushSourceSamples (block);

    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);
    if (followPower (record.power, mixer, true))
    {
        updateControls (record, n);
        updateOwnControls (n);
    }
    else
    {
        wetProportion = 0.0f;
    }

    mixer.pushDrySamples (block);
    runWet (block);
    // Ducking comes after the wet path and before the mix, so the dry signal is not turned down.
    updateDucking (record, block);
    mixer.mixWetSamples (block);

    if (gated)
        endGate (block);
}

void QoReverbUnitBase::runInputStage (Block block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    highPass.processThen (lowPass, context);
    diffuser.process (context);
}

void QoReverbUnitBase::runTail (Block block) noexcept
{
    const juce::dsp::ProcessContextReplacing<float> context (block);
    tank.process (context);
    outputGain.process (context);
}

void QoReverbUnitBase::updateControls (const ReverbData& record, int n) noexcept
{
    const auto preDelay = juce::jlimit (minControl, maxControl, modulated (record.preDelay, n));
    if (preDelay != diffuser.preDelayParam)
    {
        diffuser.preDelayParam = preDelay;
        const auto seconds = maxPreDelaySeconds * qo::qodsp::padeExp20Curve (preDelay);
        diffuser.preDelaySmoother.setTargetValue (seconds * diffuser.sampleRateF);
    }

    // 1 at the knob's 0 (damping low-pass wide open), near 0 at its 1.
    const auto damp = std::min (std::max (modulated (record.hiDamp, n), minControl), maxControl);
    tank.dampingSmoother.setTargetValue (qo::qodsp::padeExpCurve (1.0f - damp, ln8, 7.0f));

    tank.decaySmoother.setTargetValue (decayGain (juce::jlimit (minControl, maxControl, modulated (record.decay, n))));

    glideCutoff (highPassRamp, highPass, juce::jlimit (minControl, maxControl, modulated (record.hpCutoff, n)),
                 highPassLowHz, highPassHighHz);
    glideCutoff (lowPassRamp, lowPass, juce::jlimit (minControl, maxControl, modulated (record.lpCutoff, n)),
                 lowPassLowHz, lowPassCeiling);
    // Cleared only after both glides, since each of them reads the flag.
    refreshRequested = false;

    const auto gain = juce::jlimit (0.0f, 1.0f, modulated (record.outGain, n));
    // The control's 0 to 1 spans -12 to +12 dB, so 0.5 is unity gain.
    outputGain.setGainDecibels (-12.0f + 24.0f * gain);

    const auto mix = juce::jlimit (minMix, maxMix, modulated (record.mix, n));
    wetProportion = juce::jlimit (minWet, maxWet, std::pow (mix, mixExponent));
    mixer.setWetMixProportion (wetProportion);
}

void QoReverbUnitBase::glideCutoff (Ramp& ramp, QoTptOnePole<float>& filter, float x,
                                    float lowHz, float highHz) noexcept
{
    const auto moved = ! juce::approximatelyEqual (x, ramp.getTargetValue());
    if (moved)
        ramp.setTargetValue (x);
    if (! moved && ! ramp.isSmoothing() && ! refreshRequested)
        return;

    const auto v = ramp.getNextValue();
    const auto lnLow = std::log (lowHz);
    // Equal ramp steps give equal frequency ratios: halfway between 20 and 1300 Hz is about 161
    // Hz, their geometric mean.
    const auto hz = std::exp (lnLow + v * (std::log (highHz) - lnLow));
    filter.setCutoffFrequency (juce::jlimit (lowHz, lowPassCeiling, hz));
}

void QoReverbUnitBase::updateDucking (const ReverbData& record, Block block) noexcept
{
    if (record.duckSens > 0.0f)
    {
        ducker.setAmount (record.duckSens);
        ducker.setReleaseControl (record.duckRelease);
        ducker.applyGain (block);
        duckingActive = true;
    }
    else if (duckingActive)
    {
        // Runs once when the sensitivity falls to 0, so that ducking starts from a cleared state
        // when it is turned up again.
        ducker.reset();
        duckingActive = false;
    }
}
