/*
 * Slows the input to a halt by writing it to a delay line and reading it back with a delay that
 * grows along a squared ramp. process decides from the trigger whether a stop starts or ends,
 * fills one curve for the block, and has processChannel derive the delay, fade and low-pass from
 * it. The wet mix switches between 0 and 1, so the delay line keeps filling even while only the
 * dry signal is heard. prepare must come first, since it sizes the delay line and the curve
 * buffer.
 */
#include "engine/fx/units/QoTapeStopEngine.h"

#include "dsp/QoFastMath.h"
#include "dsp/filters/QoFilterLimits.h"
#include "engine/fx/CalcUtils.h"
#include "engine/fx/units/QoTimeFxLimits.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace tapestop
{
constexpr int cutoffGlideSteps = 4000;
constexpr int cutoffUpdateInterval = 32;
constexpr float fadeStart = 0.9f;
// The fade falls from 1 at a curve of 0.9 to practically 0 at 1: a curve of 0.95 gives a gain of
// 0.5.
constexpr float fadeSlope = -0.10000002f;
constexpr float openCutoffHz = 20000.0f;
constexpr double rearmSeconds = 0.05;
constexpr double restingRampSeconds = 0.5;
constexpr float startExponent = 2.0f;
constexpr float minStopSeconds = 0.005f;
/** The synced stop lengths (1/64 .. 1/1 note) in seconds at 1 bpm. */
constexpr float syncedTimes[] { 3.75f, 7.5f, 15.0f, 30.0f, 60.0f, 120.0f, 240.0f };
} // namespace tapestop

void QoTapeStopEngine::CutoffSmoother::advanceTowards (float k) noexcept
{
    // While the curve moves, each sample re-aims the glide and covers 1/4000 of the remaining
    // distance. Once the curve holds still the same step repeats, and the target is reached 4000
    // calls after the last re-aim. From 0 towards a held 1 the step is 0.00025.
    if (k != target || stepCount != tapestop::cutoffGlideSteps)
    {
        target = k;
        stepCount = tapestop::cutoffGlideSteps;
        step = (k - current) / (float) tapestop::cutoffGlideSteps;
        countLeft = tapestop::cutoffGlideSteps - 1;
        current += step;
    }
    else if (countLeft >= 1)
    {
        current += step;
        --countLeft;
    }
}

QoTapeStopEngine::QoTapeStopEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                    GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
{
    for (auto& filter : lowPasses)
    {
        filter.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
        filter.setCutoffFrequency (1000.0f);
    }

    timeCurve.initialise ([] (float x) { return 0.005f + 3.995f * qo::qodsp::padeExp20Curve (x); }, 0.0f, 1.0f, 128);
    cutoffCurve.initialise ([] (float x) { return tapestop::openCutoffHz * (1.0f - x); }, 0.0f, 1.0f, 128);
}

void QoTapeStopEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    sampleRate = (float) newSpec.sampleRate;
    mixer.prepare (newSpec);

    for (auto& filter : lowPasses)
        filter.prepare ({ newSpec.sampleRate, newSpec.maximumBlockSize, 1 });

    stopDelay.prepare (newSpec);
    stopDelay.setMaximumDelayInSamples (std::max ((int) (qoTimeFx::capacitySeconds * sampleRate + (float) qoTimeFx::capacityGuard), 3) + 1);
    stopDelay.reset();

    // Holds one curve value per sample, so process must not get a block longer than the prepared
    // maximum.
    curveBuffer.setSize (1, (int) newSpec.maximumBlockSize);
    curveBuffer.clear();

    tempo = seqData.bpm.load (std::memory_order_relaxed);
    maxTime = qoTimeFx::maxSecondsAt (tempo);
    reset();
    prepared = true;
}

void QoTapeStopEngine::reset()
{
    // A new tempo moves only the bound; the line already holds the longest stop.
    if (const auto bpm = seqData.bpm.load (std::memory_order_relaxed); bpm != tempo)
    {
        tempo = bpm;
        maxTime = qoTimeFx::maxSecondsAt (tempo);
    }

    QoFxEngineBase::reset();
    stopDelay.reset();
    mixer.reset();
    // Jumps the ramp to its target, so an interrupted stop is not resumed; the length set here is
    // replaced by the next startStop.
    stopRamp.reset ((int) std::floor (tapestop::restingRampSeconds * sampleRate));
    for (auto& filter : lowPasses)
        filter.reset();
    mixer.setWetMixProportion (0.0f);
    waiting = false;
    waitCount = 0;
}

float QoTapeStopEngine::stopSeconds (int n) const noexcept
{
    const auto& record = fxData.tapeStop;
    if (! record.syncOn)
    {
        const auto x = juce::jlimit (0.00001f, 0.999999f, record.time.value + getModAmount (record.time, n, 1));
        return timeCurve.processSample (x);
    }

    // The tempo is held to at least 10 bpm, which also rules out a division by zero. Division 4 is
    // 60 s at 1 bpm, so at 120 bpm with a clock factor of 1 it lasts 0.5 s, and a modulation of 1
    // adds 30 / 120 = 0.25 s.
    const auto invBpm = 1.0f / std::max (seqData.bpm.load (std::memory_order_relaxed), 10.0f);
    const auto index = juce::jlimit (0, 6, (int) record.syncDivision.value);
    const auto seconds = tapestop::syncedTimes[index] * CalcUtils::clockFactor (record.clockType) * invBpm
                         + getModAmount (record.time, n, 2) * 30.0f * invBpm;
    return juce::jlimit (tapestop::minStopSeconds, maxTime, seconds);
}

void QoTapeStopEngine::setLowPass (int channel, float cutoffHz) noexcept
{
    lowPasses[(size_t) channel].setCutoffFrequency (std::min (cutoffHz, QoFilterLimits::nyquistGuard (sampleRate)));
}

void QoTapeStopEngine::startStop (int n) noexcept
{
    // The length is fixed for the whole stop; later changes of the time control count from the
    // next one.
    stopTime = stopSeconds (n);
    engaged = true;

    const auto steps = (int) std::floor (stopTime * sampleRate);
    // The order matters: reset sets the length and lands on the old target, then the ramp is put
    // at 0, and only the new target of 1 sets it moving.
    stopRamp.reset (steps);
    stopRamp.setCurrentAndTargetValue (0.0f);
    stopRamp.setTargetValue (1.0f);
    curveExponent = tapestop::startExponent;

    stopDelay.setDelay (0.0f);
    for (auto& smoother : cutoffSmoothers)
    {
        smoother.target = -1.0f;
        smoother.countLeft = smoother.stepCount = 0;
    }

    mixer.setWetMixProportion (1.0f);
    for (int c = 0; c < maxChannels; ++c)
        setLowPass (c, tapestop::openCutoffHz);
}

void QoTapeStopEngine::processChannel (float* samples, int channel, int n) noexcept
{
    const auto* curve = curveBuffer.getReadPointer (0);
    auto& smoother = cutoffSmoothers[(size_t) channel];
    auto& filter = lowPasses[(size_t) channel];
    // Half the stop length makes the delay grow by t / T samples per sample, so the read speed is
    // 1 - t / T. For T = 1 s at 48 kHz the delay is 6000 samples at half time, read at half speed,
    // and 24000 at the end.
    const auto delayScale = stopTime * sampleRate * 0.5f;
    const auto maxDelay = (float) stopDelay.getMaximumDelayInSamples();

    for (int i = 0; i < n; ++i)
    {
        const auto k = curve[i];
        const auto gain = k <= tapestop::fadeStart ? 1.0f : (k - tapestop::fadeStart) / tapestop::fadeSlope + 1.0f;

        smoother.advanceTowards (k);
        if (i % tapestop::cutoffUpdateInterval == 0)
            setLowPass (channel, cutoffCurve.processSample (juce::jlimit (0.0f, 1.0f, smoother.current)));

        // The fade acts on the way in as well as on the way out, so a finished stop that is held
        // feeds practical silence into the line.
        stopDelay.pushSample (channel, samples[i] * gain);
        if (const auto delay = k * delayScale; delay >= 0.0f)
            stopDelay.setDelay (std::min (delay, maxDelay));

        samples[i] = gain * filter.processSample (0, stopDelay.popSample (channel));
    }
}

void QoTapeStopEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto n = (int) block.getNumSamples();
    if (n < 1)
        return;

    const auto& record = fxData.tapeStop;
    const auto track = record.ctrlSeqTrack;
    const auto trackValid = track >= 1 && track <= ctrlseq::numTracks;

    // With the power off the unit counts as sequenced with a closed gate at offset 0: a running
    // stop drops to dry and none starts.
    const auto sequenced = (seqData.power.load (std::memory_order_relaxed) && trackValid) || ! record.power;
    auto gateOn = false;
    auto offset = 0;
    if (sequenced && record.power)
    {
        const auto gate = seqData.trackGates[(size_t) (track - 1)].load (std::memory_order_relaxed);
        gateOn = gate.gateOn;
        offset = std::max (std::min (gate.openingOffset(), n - 2), -1);
    }

    triggerLatch = qoTimeFx::clampControl (record.trigger.value + getModAmount (record.trigger, n, 0)) >= 0.5f;
    const auto triggered = sequenced ? gateOn : triggerLatch;

    if (sequenced && offset >= 0 && engaged)
    {
        engaged = false;
        waiting = true;
        // At 48 kHz this is 2400 samples. With blocks of 512 the count drops below 0 on the fifth
        // block, counting this one, and only then can a gate that is still open start a stop.
        waitCount = (int) (tapestop::rearmSeconds * sampleRate);
        mixer.setWetMixProportion (0.0f);
    }

    auto armed = true;
    if (waiting)
    {
        waitCount -= n;
        armed = waitCount <= 0;
        waiting = ! armed;
    }

    if (armed)
    {
        if (engaged && ! triggered)
        {
            engaged = false;
            mixer.setWetMixProportion (0.0f);
        }
        else if (! engaged && triggered)
        {
            startStop (n);
        }
    }

    mixer.pushDrySamples (block);

    auto* curve = curveBuffer.getWritePointer (0);
    // The ramp may advance only once per sample, so the curve is filled once here and both
    // channels read it.
    for (int i = 0; i < n; ++i)
    {
        // Every stop squares its progress; only a unit that has never stopped uses another power.
        const auto v = stopRamp.getNextValue();
        curve[i] = (float) (curveExponent == tapestop::startExponent ? v * v : std::pow (v, (double) curveExponent));
    }

    const auto channels = std::min ((int) block.getNumChannels(), maxChannels);
    for (int c = 0; c < channels; ++c)
        processChannel (block.getChannelPointer ((size_t) c), c, n);

    // Once the stop has ended and settled (or none runs), a released trigger returns to dry.
    if (cutoffSmoothers[0].countLeft < 1 && ! triggered)
    {
        engaged = false;
        mixer.setWetMixProportion (0.0f);
    }

    mixer.mixWetSamples (block);
}
