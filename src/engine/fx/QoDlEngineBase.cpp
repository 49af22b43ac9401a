#include "engine/fx/QoDlEngineBase.h"

#include "dsp/QoFastMath.h"
#include "dsp/QoVectorOps.h"
#include "dsp/filters/QoFilterLimits.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float timeLawSlope = 3.506558f;
constexpr float tripletFactor = 0.666667f;
constexpr float dottedFactor = 1.5f;
constexpr int maxSyncIndex = 7;
constexpr float minOffsetRatio = 0.67f;
constexpr float offsetRatioSpan = 0.66333336f;
constexpr int minRingSamples = 2048;
// The ring holds 128 samples beyond the longest delay plus the read sample; the usable delay
// stays 16 samples short of the tempo's maximum.
constexpr int ringExtraSamples = 129;
constexpr float usableShortfall = 16.0f + (float) ringExtraSamples;

constexpr float lowPassMinHz = 200.0f, lowPassMaxHz = 20000.0f;
constexpr float highPassMinHz = 20.0f, highPassMaxHz = 1500.0f;
constexpr float preparedHighPassHz = 20.0f, preparedLowPassHz = 12000.0f;
constexpr float preparedWet = 0.3f;
constexpr double inputLevelRampSeconds = 0.01;

/** The record of a delay type built on this base in the FX data model. */
const DelayDataBase& delayRecord (const FxDataHandler& fx, FxId id) noexcept
{
    switch (id)
    {
        case 2: return fx.grnDl;
        case 3: return fx.resoDl;
        case 6: return fx.filterDl;
        default: return fx.smpDl;
    }
}

/** Total ring size for a delay of up to maxSeconds at the rate. */
int ringSizeFor (float maxSeconds, double sampleRate) noexcept
{
    return (int) std::lround (std::max ((double) maxSeconds * sampleRate, (double) minRingSamples)) + ringExtraSamples;
}
} // namespace

QoDlEngineBase::QoDlEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse),
      record (delayRecord (fxDataToUse, id))
{
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    mixer.setWetMixProportion (preparedWet);
}

float QoDlEngineBase::leftTimeFor (const DelayDataBase& d, float bpmInverse, float modulation) noexcept
{
    if (d.syncOn)
    {
        const auto index = juce::jlimit (0, maxSyncIndex, qo::truncateToInt (d.syncDivision.value));
        const auto factor = d.clockType == 1 ? tripletFactor : (d.clockType == 2 ? dottedFactor : 1.0f);
        // 1.875 s per bpm is a 1/128 note; each index doubles it up to a whole bar.
        const auto secondsPerBpm = 1.875f * (float) (1 << index);
        return bpmInverse * factor * secondsPerBpm + 0.5f * modulation;
    }

    return qo::qodsp::padeExp (timeLawSlope * (d.time.value - 1.0f)) + 0.5f * modulation;
}

float QoDlEngineBase::offsetRatioFor (float offset, float modulation) noexcept
{
    if (offset == 0.5f && modulation == 0.0f)
        return 1.0f;
    const auto s = offset + modulation;
    return s < 1.0e-8f ? minOffsetRatio : minOffsetRatio + offsetRatioSpan * std::min (s, 1.0f);
}

void QoDlEngineBase::setDryBlk (juce::dsp::AudioBlock<float>& block)
{
    mixer.setDryBlock (block);
}

void QoDlEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    prepareUnit (newSpec);
    prepareGlobalStuff (newSpec);
    reset();
    prepared = true;
}

void QoDlEngineBase::prepareGlobalStuff (const juce::dsp::ProcessSpec& newSpec)
{
    maxDelaySeconds = maxDelaySecondsFor (fxData.hostBpmInv);
    line.prepare (ringSizeFor (maxDelaySeconds, newSpec.sampleRate));
    maxUsableSamples = (float) line.getTotalSize() - usableShortfall;

    reverse.prepare (newSpec);
    ducker.prepare (newSpec);
    duckerIdle = true;
    timeGlide.prepare (newSpec.sampleRate);

    for (auto* filter : { &highPass, &lowPass })
        filter->prepare (newSpec);
    highPass.setCutoffFrequency (preparedHighPassHz);
    lowPass.setCutoffFrequency (std::min (preparedLowPassHz, QoFilterLimits::nyquistGuard ((float) newSpec.sampleRate)));

    mixer.prepare (newSpec);
    mixer.setWetMixProportion (preparedWet);
    inputLevel.prepare (newSpec);
    inputLevel.setRampDurationSeconds (inputLevelRampSeconds);

    const auto steps = (int) std::floor (newSpec.sampleRate * shortRampTime);
    for (auto* ramp : { &feedbackRamp, &crossFeedbackRamp, &highPassPosition, &lowPassPosition })
    {
        ramp->reset (steps);
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());
    }
}

void QoDlEngineBase::reset()
{
    resetGlobalStuff();
    QoFxEngineBase::reset();
    resetUnit();
    refreshRequested = true;
}

void QoDlEngineBase::resetGlobalStuff() noexcept
{
    line.clear();
    lowPass.reset();
    timeGlide.reset();
    ducker.reset();
    duckerIdle = true;
    reverse.clear();
    reverseRan = false;
    for (size_t ch = 0; ch < workBlock.getNumChannels(); ++ch)
        qoVec::vclr (workBlock.getChannelPointer (ch), (int) workBlock.getNumSamples());
    feedbackState.fill (0.0f);
    mixer.reset();

    // Resizing allocates: the ring for the tempo is asked for here and built off this thread.
    maxDelaySeconds = maxDelaySecondsFor (fxData.hostBpmInv);
    line.requestSize (ringSizeFor (maxDelaySeconds, spec.sampleRate));
    refreshRequested = true;
}

bool QoDlEngineBase::syncOwnParts()
{
    return line.buildRequested();
}

void QoDlEngineBase::updateDelayTime (int numSamples) noexcept
{
    const auto& d = record;
    const auto& timeControl = d.syncOn ? d.syncDivision : d.time;
    auto left = leftTimeFor (d, fxData.hostBpmInv, modOf (timeControl, 6));
    left = left < minTimeSeconds ? minTimeSeconds : std::min (left, maxDelaySeconds);

    const auto ratio = offsetRatioFor (d.lrOffset.value, modOf (d.lrOffset, 6));
    timeLeft = left;
    timeRight = std::min (left * ratio, maxDelaySeconds);

    const auto rate = (float) spec.sampleRate;
    const float times[] = { timeLeft * rate, timeRight * rate };
    for (size_t ch = 0; ch < std::min (workBlock.getNumChannels(), (size_t) 2); ++ch)
        qoVec::vfill (times[ch], workBlock.getChannelPointer (ch), numSamples);

    snapTimes = refreshRequested;
}

void QoDlEngineBase::updateLoopFilter (Ramp& position, juce::dsp::FirstOrderTPTFilter<float>& filter, float target,
                                       float lowHz, float highHz) noexcept
{
    position.setTargetValue (juce::jlimit (0.00001f, 0.999999f, target));
    const auto moved = position.isSmoothing();
    const auto p = juce::jlimit (0.00001f, 0.999999f, position.getNextValue());
    if (! moved && ! refreshRequested)
        return;

    // lowHz · (highHz / lowHz)^p, held below Nyquist at low rates.
    const auto hz = std::exp (std::log (lowHz) + p * (std::log (highHz) - std::log (lowHz)));
    filter.setCutoffFrequency (std::min (hz, QoFilterLimits::nyquistGuard ((float) spec.sampleRate)));
}

void QoDlEngineBase::updateParams (int numSamples) noexcept
{
    const auto& d = record;
    if (followPower (d.power, mixer, true))
    {
        updateDelayTime (numSamples);

        feedbackRamp.setTargetValue (juce::jlimit (0.00001f, 1.2f, 1.2f * d.feedback.value + modOf (d.feedback, 0)));
        crossFeedbackRamp.setTargetValue (d.rampedSwitch ? 1.0f : 0.0f);
        crossFeedback = crossFeedbackRamp.getNextValue();

        updateLoopFilter (highPassPosition, highPass, d.hpCutoff.value + modOf (d.hpCutoff, 0), highPassMinHz, highPassMaxHz);
        updateLoopFilter (lowPassPosition, lowPass, d.lpCutoff.value + modOf (d.lpCutoff, 0), lowPassMinHz, lowPassMaxHz);

        const auto mix = juce::jlimit (0.000001f, 0.9999999f, d.mix.value + modOf (d.mix, 0));
        mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, sharedTable->lut14.processSample (mix)));

        const auto input = juce::jlimit (0.000001f, 1.0f, d.inputGain.value + modOf (d.inputGain, 0));
        inputLevel.setGainDecibels (66.0f * input - 60.0f);
    }
    else
    {
        // The delay keeps running with its last settings while its wet share is muted.
        updateDelayTime (numSamples);
    }
    refreshRequested = false;
}

void QoDlEngineBase::setUpDucking (juce::dsp::AudioBlock<const float> input) noexcept
{
    duckingOn = record.duckSens > 0.0f;
    if (! duckingOn)
        return;
    ducker.setAmount (record.duckSens);
    ducker.setReleaseControl (record.duckRelease);
    ducker.pushSourceSamples (input);
}

void QoDlEngineBase::applyReverse (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (record.reverse)
    {
        reverse.process (context);
        reverseRan = true;
    }
    else if (reverseRan)
    {
        reverse.clear();
        reverseRan = false;
    }
}

void QoDlEngineBase::beginDelay (juce::dsp::AudioBlock<float> block) noexcept
{
    loopGain = feedbackRamp.getNextValue();
    if (record.invertFeedback)
        loopGain = -loopGain;

    inputLevel.process (juce::dsp::ProcessContextReplacing<float> (block));

    const auto channels = (int) std::min (workBlock.getNumChannels(), (size_t) 2);
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* times = workBlock.getChannelPointer ((size_t) ch);
        // After a reset the times start where they are, without a glide.
        if (snapTimes)
            timeGlide.snap (ch, times[0]);
        else
            timeGlide.process (ch, times, blockLength);
    }
}

void QoDlEngineBase::runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept
{
    delayLoop (block, 0, blockLength, FeedbackEntry::subtracted, true, [] (float popped, int, int) { return popped; });
}

void QoDlEngineBase::endDelay (juce::dsp::AudioBlock<float> block) noexcept
{
    if (duckingOn)
    {
        ducker.applyGain (block);
        duckerIdle = false;
    }
    else if (! duckerIdle)
    {
        ducker.reset();
        duckerIdle = true;
    }
    mixer.mixWetSamples (block);
}

void QoDlEngineBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    blockLength = (int) std::min (block.getNumSamples(), workBlock.getNumSamples());

    // A ring the message thread built for the tempo replaces the running one here.
    if (line.takeHandedOver())
        maxUsableSamples = (float) line.getTotalSize() - usableShortfall;

    // The ducker hears the input before the gate; the delays are gated whatever their power.
    setUpDucking (block);
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);

    updateParams (blockLength);
    pingPong = record.crossFeedback && block.getNumChannels() >= 2;
    swap = record.swapChannels;

    mixer.pushDrySamples (block);
    applyReverse (context);
    shapeInput (context);

    beginDelay (block);
    runDelayLoops (block);
    shapeWet (block);
    endDelay (block);

    if (gated)
        endGate (block);
}
