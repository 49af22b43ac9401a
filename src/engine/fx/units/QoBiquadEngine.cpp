/*
 * Runs one biquad section in a choice of seven filter types, with cutoff, Q and gain each
 * following a ramp. Every block takes a snapshot of the modulated controls, aims the ramps at it
 * and filters the audio, whole when settled and in slices while something moves. The same snapshot
 * type feeds the display: process() posts it when it changes, and syncOwnParts() follows the
 * stored settings without audio. Engine and display share design(), which keeps no state.
 */
#include "engine/fx/units/QoBiquadEngine.h"

#include "dsp/filters/QoFilterLimits.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace biquadunit
{
constexpr float minControl = 0.00001f;
constexpr float maxControl = 0.999999f;

/** 20 · 1100^v Hz: the display's wider span, up to 22 kHz. */
float displayCutoffHz (float v) noexcept { return std::exp (7.003065f * v + 2.9957323f); }
} // namespace biquadunit

float QoBiquadEngine::cutoffHz (float v) noexcept
{
    // 20 · 1000^v Hz: 0.5 gives about 632 Hz and 1 gives 20 kHz.
    return std::exp (6.907755f * v + 2.9957323f);
}

float QoBiquadEngine::qFor (float v) noexcept
{
    // The exponential reaches 128 at v = 1, so the fraction runs from 0 to 1 and Q from 0.1 to 10.
    // The middle stays low, at about 0.9, leaving the upper half of the knob for narrow settings.
    return 0.1f + 9.9f * (std::exp (4.8520303f * v) - 1.0f) / 127.0f;
}

float QoBiquadEngine::gainFactor (float v) noexcept
{
    return std::pow (10.0f, (24.0f * v - 12.0f) / 20.0f);
}

std::optional<BiquadCoefs> QoBiquadEngine::design (int mode, double rate, float hz, float q, float gainFactor) noexcept
{
    using Designs = juce::dsp::IIR::ArrayCoefficients<float>;
    // Above Nyquist the bilinear designs turn unstable.
    const auto f = std::min (hz, QoFilterLimits::nyquistGuard ((float) rate));

    switch (mode)
    {
        case 0: return Designs::makeLowPass (rate, f, q);
        case 1: return Designs::makeBandPass (rate, f, q);
        case 2: return Designs::makeHighPass (rate, f, q);
        case 3: return Designs::makeNotch (rate, f, q);
        case 4: return Designs::makeLowShelf (rate, f, q, gainFactor);
        case 5: return Designs::makePeakFilter (rate, f, q, gainFactor);
        case 6: return Designs::makeHighShelf (rate, f, q, gainFactor);
        // No design rather than a fallback type, so that each caller can keep what it had.
        default: return std::nullopt;
    }
}

BiquadCoefs QoBiquadDisplay::compute (const BiquadDisplaySnapshot& snapshot) const
{
    // The snapshot holds cutoff and Q as positions but gain already as a linear factor, so only
    // the first two are converted here.
    const auto coefs = QoBiquadEngine::design (snapshot.mode, displayRate, biquadunit::displayCutoffHz (snapshot.cutoff),
                                               QoBiquadEngine::qFor (snapshot.q), snapshot.gain);
    // An unknown mode leaves the curve on display as it is.
    return coefs.value_or (getShown());
}

QoBiquadEngine::QoBiquadEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      // Silence of the section's final order until the first design.
      filter (new juce::dsp::IIR::Coefficients<float> (0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f))
{
}

void QoBiquadEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    filter.prepare (spec);

    // One step is taken per updateFilterState() call, not per sample, so these steps count
    // designs.
    const auto steps = (int) std::floor (rampSeconds * spec.sampleRate);
    for (auto* ramp : { &cutoffRamp, &qRamp, &gainRamp })
        ramp->reset (steps);

    numDesigns = 0;
    reset();
    prepared = true;
}

void QoBiquadEngine::reset()
{
    QoFxEngineBase::reset();
    filter.reset();
    for (auto* ramp : { &cutoffRamp, &qRamp, &gainRamp })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());
    // Sends the next block through the sliced path in process() even if no ramp is running.
    refreshRequested = true;
}

BiquadDisplaySnapshot QoBiquadEngine::snapshotOf (const BiquadData& record, float cutoffModulation, float qModulation,
                                                  float gainModulation) noexcept
{
    const auto held = [] (float v) { return juce::jlimit (biquadunit::minControl, biquadunit::maxControl, v); };
    // The gain is converted before it is ramped, so its ramp moves through linear factors, not
    // decibels.
    return { held (record.cutoff.value + cutoffModulation), held (record.q.value + qModulation),
             gainFactor (held (record.gain.value + gainModulation)), record.filterType };
}

void QoBiquadEngine::updateFilterState() noexcept
{
    // Without a rate, before prepare(), there is nothing to design for, and the ramps stay where
    // they are.
    if (spec.sampleRate <= 0.0)
        return;

    // The ramps advance before the mode is checked, so they go on moving under an unknown mode
    // too.
    const auto hz = cutoffHz (cutoffRamp.getNextValue());
    const auto q = qFor (qRamp.getNextValue());
    const auto gain = gainRamp.getNextValue();

    // A mode outside the seven keeps the last design.
    if (const auto coefs = design (current.mode, spec.sampleRate, hz, q, gain))
    {
        *filter.state = *coefs;
        ++numDesigns;
    }
}

void QoBiquadEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto& record = fxData.biquad;
    const auto n = (int) block.getNumSamples();
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::bypassedWhileOff, record.power);

    current = snapshotOf (record, getModAmount (record.cutoff, n, curveIndex), getModAmount (record.q, n, curveIndex),
                          getModAmount (record.gain, n, curveIndex));
    cutoffRamp.setTargetValue (current.cutoff);
    qRamp.setTargetValue (current.q);
    gainRamp.setTargetValue (current.gain);

    // The filter was prepared for spec.numChannels; further channels of the block are left out.
    const auto channels = std::min (block.getNumChannels(), (size_t) spec.numChannels);
    auto io = block.getSubsetChannelBlock (0, channels);
    const auto ramping = cutoffRamp.isSmoothing() || qRamp.isSmoothing() || gainRamp.isSmoothing();

    if (! ramping && ! refreshRequested)
    {
        // A settled block still gets one design, which picks up a change of filter type, since the
        // type has no ramp.
        updateFilterState();
        filter.process (juce::dsp::ProcessContextReplacing<float> (io));
    }
    else
    {
        refreshRequested = false;
        // Each slice gets its own design, so a moving control changes the coefficients in small
        // steps instead of once per block. The last slice takes what remains of the block.
        for (int start = 0; start < n; start += subBlockLength)
        {
            updateFilterState();
            auto sub = io.getSubBlock ((size_t) start, (size_t) std::min (subBlockLength, n - start));
            filter.process (juce::dsp::ProcessContextReplacing<float> (sub));
        }
    }

    if (gated)
        endGate (block);

    // Posts only changes, so a steady setting costs the display nothing.
    if (! (current == shown))
    {
        shown = current;
        display.post (current);
    }
}

bool QoBiquadEngine::syncOwnParts()
{
    // The display follows the controls without waiting for an audio block: hosts that run no
    // audio while stopped would leave it empty, or on a setting the controls have left.
    const auto settings = snapshotOf (fxData.biquad, 0.0f, 0.0f, 0.0f);
    // Compared with the settings last followed, not with those the audio posted: modulation alone
    // does not trigger this path, and the first call, with nothing stored yet, does.
    if (! followedSettings.has_value() || ! (*followedSettings == settings))
    {
        followedSettings = settings;
        display.follow (settings);
    }
    display.handOver (fxData.biquad);
    // A display update is not a new audio part, so it does not count towards the result of
    // syncUnits().
    return false;
}
