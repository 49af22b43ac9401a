/*
 * Turns triggers into volume envelopes for the input. Once per block the controls are read, a
 * manual press or a sequencer gate may start an envelope, and the returned offset tells shape()
 * where in the block the envelopes begin. shape() multiplies the signal by A and by B separately
 * and lets the crossfader choose between the two results; the unit mixer then blends that with the
 * dry input. Whoever starts an envelope must also turn the crossfader to its side, or it runs
 * unheard.
 */
#include "engine/fx/units/QoEnvTrigEngine.h"

#include "dsp/QoFastMath.h"
#include "engine/fx/units/QoTimeFxLimits.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace envtrig
{
constexpr float releaseSeconds = 0.005f;
constexpr float mixExponent = 0.95f;
} // namespace envtrig

QoEnvTrigEngine::QoEnvTrigEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                  GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    crossfader.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void QoEnvTrigEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    mixer.prepare (newSpec);
    mixer.setWetMixProportion (1.0f);
    outputGain.prepare (newSpec);
    outputGain.setRampDurationSeconds (paramRampTime);
    // Both rates must be set before reset() below, which works out the hold length and the
    // envelope rates from them.
    envelopeA.sampleRate = envelopeB.sampleRate = newSpec.sampleRate;

    const auto maxBlock = (int) newSpec.maximumBlockSize;
    // Sized once here, so that shape() needs no allocation; a block must not be longer than
    // maximumBlockSize.
    envelopeBuffer.setSize (1, maxBlock);
    shapedCopy.setSize (maxChannels, maxBlock);
    // Envelope A, the manual one, from the start: JUCE's default proportion (1) would select the
    // idle B and fade the first manual envelope in over 50 ms.
    crossfader.setWetMixProportion (0.0f);
    crossfader.prepare (newSpec);
    tempo = seqData.bpm.load (std::memory_order_relaxed);
    reset();
    prepared = true;
}

void QoEnvTrigEngine::reset()
{
    QoFxEngineBase::reset();
    mixer.reset();
    envelopeBuffer.clear();
    shapedCopy.clear();
    crossfader.reset();
    outputGain.reset();
    mixer.setWetMixProportion (0.0f);

    const auto holdValue = fxData.envTrig.hold.value;
    for (auto* envelope : { &envelopeA, &envelopeB })
    {
        // The raw hold value counts as seconds here: 0.5 at 48 kHz gives 24000 samples. The
        // trigger functions overwrite all these times before they start an envelope.
        envelope->holdSamples = (std::int32_t) (envelope->sampleRate * (double) holdValue);
        envelope->attackTime = 0.0f;
        envelope->decayTime = 0.2f;
        envelope->sustainLevel = 0.0f;
        envelope->releaseTime = 0.05f;
        envelope->recalculateRates();
    }
}

void QoEnvTrigEngine::triggerManually (float a, float h, float e) noexcept
{
    // A press while A still runs is not lost: the trigger value is left as it is, so the envelope
    // starts in a later block once A is idle, if the control is still up.
    if (! triggerLatch || ! envelopeA.isIdle())
        return;

    using qo::qodsp::padeExp20Curve;
    envelopeA.holdSamples = (std::int32_t) (envelopeA.sampleRate * (double) padeExp20Curve (h));
    // A curve value of 0 gives an attack of 5 ms and 1 gives 500 ms; the decay runs from 5 ms to
    // 1000 ms in the same way.
    envelopeA.attackTime = (5.0f + 495.0f * padeExp20Curve (a)) * 0.001f;
    envelopeA.decayTime = (5.0f + 995.0f * padeExp20Curve (e)) * 0.001f;
    envelopeA.sustainLevel = 0.0f;
    envelopeA.releaseTime = envtrig::releaseSeconds;

    // The one write back into the data model: a held button fires once.
    fxData.envTrig.trigger.value = 0.0f;

    envelopeA.recalculateRates();
    envelopeA.start();
    // Manual mode uses A alone, but the last sequenced gate may have left the crossfader on B.
    crossfader.setWetMixProportion (0.0f);
}

void QoEnvTrigEngine::triggerFromGate (float a, float h, float e, int track) noexcept
{
    using qo::qodsp::padeExp20Curve;
    // The floor keeps a clock rate of 0 from dividing by zero. A rate of 0.5 gives a step of 125
    // ms.
    const auto stepMs = 62.5f / std::max (seqData.clockRateHz.load (std::memory_order_relaxed), 0.0001f);
    const auto gateSteps = seqData.blockLengths[(size_t) (track - 1)].load (std::memory_order_relaxed);
    // The first step is already covered by the envelope's own times, so a block of 3 steps at 125
    // ms adds 250 ms of hold.
    const auto extensionMs = gateSteps >= 2 ? (float) (gateSteps - 1) * stepMs : 0.0f;
    const auto rate = envelopeA.sampleRate;

    // Attack up to 35 % of a step, extra hold up to 40 % plus the further steps of the gate
    // block, decay up to 80 % of a step.
    const auto setTimes = [&] (QoAHDR& envelope)
    {
        // With 125 ms steps, a 3-step block and h at 1 this is 0.25 + 0.05 = 0.3 s, about 14400
        // samples at 48 kHz. Unlike in manual mode, hold and decay enter without the curve.
        envelope.holdSamples = (std::int32_t) (rate * (0.001 * extensionMs + 0.0004 * h * stepMs));
        // For a 125 ms step the attack runs from 1.75 ms to 43.75 ms, and the decay below from 4
        // ms to 100 ms.
        envelope.attackTime = (5.0f + (stepMs - 5.0f) * padeExp20Curve (a)) * 0.00035f;
        envelope.decayTime = (5.0f + (stepMs - 5.0f) * e) * 0.0008f;
        envelope.sustainLevel = 0.0f;
        envelope.releaseTime = envtrig::releaseSeconds;
        envelope.recalculateRates();
        envelope.start();
    };

    // A is preferred whenever it is idle. A gate that finds A running releases it and starts B;
    // the next gate that finds A idle goes back to A and releases B. If A is still not idle at
    // that gate, B is started again.
    if (envelopeA.isIdle())
    {
        if (! envelopeB.isIdle())
            envelopeB.releaseFromLevel();
        setTimes (envelopeA);
        crossfader.setWetMixProportion (0.0f);
    }
    else
    {
        envelopeA.releaseFromLevel();
        setTimes (envelopeB);
        crossfader.setWetMixProportion (1.0f);
    }
}

int QoEnvTrigEngine::readControlsAndTrigger (int n) noexcept
{
    using qoTimeFx::clampControl;
    using qo::qodsp::padeExp20Curve;
    const auto& record = fxData.envTrig;
    const auto control = [this, n] (const MyParam<float>& param) { return clampControl (param.value + getModAmount (param, n, 0)); };

    const auto track = record.ctrlSeqTrack;
    // The range check also protects the track - 1 indexing here and in triggerFromGate. A track
    // outside 1 to numTracks falls back to manual mode.
    const auto sequenced = seqData.power.load (std::memory_order_relaxed) && track >= 1 && track <= ctrlseq::numTracks;
    if (! sequenced)
        triggerLatch = control (record.trigger) >= 0.5f;

    // Shape 0 gives nearly straight segments, 1 steep exponential ones; it takes effect at the
    // next trigger.
    const auto curve = std::max (1.9999f * padeExp20Curve (1.0f - control (record.shape)) + 0.0001f, 0.00000001f);
    envelopeA.curve = envelopeB.curve = curve;

    const auto a = control (record.attack), h = control (record.hold), e = control (record.decay);

    const auto decibels = 24.0f * control (record.level) - 12.0f;
    // A level of 0.5 is 0 dB, a gain of 1; 0 gives about 0.25 and 1 about 3.98.
    outputGain.setGainLinear (std::pow (10.0f, decibels / 20.0f));

    // The limit comes before the power because a negative base with a fractional exponent would
    // give NaN. The exponent lifts the middle slightly: 0.5 becomes about 0.518.
    const auto mix = std::pow (juce::jlimit (0.0f, 1.0f, record.mix.value + getModAmount (record.mix, n, 0)), envtrig::mixExponent);
    mixer.setWetMixProportion (clampControl (mix));

    if (! sequenced)
    {
        triggerManually (a, h, e);
        return 0;
    }

    const auto gate = seqData.trackGates[(size_t) (track - 1)].load (std::memory_order_relaxed);
    // A negative offset means no gate start. Others are held at n - 2, so at least two samples are
    // left to shape: in a block of 512, offset 511 becomes 510. A block of one sample always ends
    // at -1 and starts nothing.
    const auto offset = std::max (std::min (gate.openingOffset(), n - 2), -1);
    if (offset >= 0)
        triggerFromGate (a, h, e, track);
    // Without a new gate the envelopes work from sample 0, so a running one covers the whole
    // block.
    return std::max (offset, 0);
}

void QoEnvTrigEngine::shape (juce::dsp::AudioBlock<float> block, int from) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto channels = std::min ((int) block.getNumChannels(), maxChannels);
    // The wet signal is silent before the gate start, and neither envelope advances over those
    // samples, so a new envelope's first value falls on the gate.
    if (from >= 1)
        block.getSubBlock (0, (size_t) from).clear();

    auto range = block.getSubsetChannelBlock (0, (size_t) channels).getSubBlock ((size_t) from);
    const auto m = n - from;
    auto* envelope = envelopeBuffer.getWritePointer (0);

    // A's product goes into a copy because B still needs the unshaped input. Once it is made, the
    // single envelope buffer is free for B.
    envelopeA.process (envelope, m);
    auto shaped = juce::dsp::AudioBlock<float> (shapedCopy).getSubsetChannelBlock (0, (size_t) channels).getSubBlock (0, (size_t) m);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::multiply (shaped.getChannelPointer ((size_t) c), range.getChannelPointer ((size_t) c), envelope, m);
    crossfader.pushDrySamples (shaped);

    // Both envelopes are processed whichever side is heard, so the one being faded out keeps
    // moving during the crossfade.
    envelopeB.process (envelope, m);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::multiply (range.getChannelPointer ((size_t) c), envelope, m);

    // A on the dry side, B on the wet side: each switch is a 50 ms linear crossfade.
    crossfader.mixWetSamples (range);
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (range));
}

void QoEnvTrigEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1)
        return;

    // Power off: no controls and no triggers; running envelopes finish while the mixer fades to dry.
    const auto from = followPower (fxData.envTrig.power, mixer, true) ? readControlsAndTrigger (n) : 0;

    // The dry signal must be taken first, as shape() overwrites the block in place.
    mixer.pushDrySamples (block);
    shape (block, from);
    mixer.mixWetSamples (block);
}
