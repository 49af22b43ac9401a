/*
 * Runs the block sequence shared by the delay units: gate, settings, reverse, time glide, delay
 * loop, ducking and wet mix, with shapeInput and shapeWet called in between. The steps pass
 * results through members: updateParams leaves the target times in workBlock, and beginDelay
 * glides them and sets loopGain before the loop runs. The ring's size follows the tempo. After
 * prepare, reset only requests a new size, syncOwnParts has it built, and process takes the
 * finished ring at the start of a block.
 */
#include "engine/fx/QoDlEngineBase.h"

#include "dsp/QoVectorOps.h"
#include "dsp/filters/QoFilterLimits.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
// The usable delay stays 16 samples short of the tempo's maximum.
constexpr float usableShortfall = 16.0f + (float) qoDelayControls::ringExtraSamples;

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
        // Every id without a case of its own lands here, so a new type with its own record needs a
        // case above.
        default: return fx.smpDl;
    }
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
    // Comes after the preparations because it clears the line, glide and filters they have just
    // set up.
    reset();
    prepared = true;
}

void QoDlEngineBase::prepareGlobalStuff (const juce::dsp::ProcessSpec& newSpec)
{
    maxDelaySeconds = qoDelayControls::maxDelaySecondsFor (fxData.hostBpmInv);
    line.prepare (qoDelayControls::ringSizeFor (maxDelaySeconds, newSpec.sampleRate));
    // The shortfall is 16 + 129 = 145 samples, so a ring of 216129 (4.5 s at 48 kHz plus the extra
    // samples) leaves 215984 usable.
    maxUsableSamples = (float) line.getTotalSize() - usableShortfall;

    reverse.prepare (newSpec);
    ducker.prepare (newSpec);
    timeGlide.prepare (newSpec.sampleRate);

    for (auto* filter : { &highPass, &lowPass })
        filter->prepare (newSpec);
    highPass.setCutoffFrequency (preparedHighPassHz);
    // At a rate of 22.05 kHz, half the rate is 11025 Hz, below the 12000 Hz starting cutoff, hence
    // the limit.
    lowPass.setCutoffFrequency (std::min (preparedLowPassHz, QoFilterLimits::nyquistGuard ((float) newSpec.sampleRate)));

    mixer.prepare (newSpec);
    mixer.setWetMixProportion (preparedWet);
    inputLevel.prepare (newSpec);
    inputLevel.setRampDurationSeconds (inputLevelRampSeconds);

    // A step is spent on each getNextValue call, and these ramps are advanced once per block, so
    // the count runs in blocks rather than samples.
    const auto steps = (int) std::floor (newSpec.sampleRate * shortRampTime);
    for (auto* ramp : { &feedbackRamp, &crossFeedbackRamp })
    {
        ramp->reset (steps);
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());
    }
    highPassCutoff.prepare (steps);
    lowPassCutoff.prepare (steps);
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
    reverse.clear();
    reverseRan = false;
    for (size_t ch = 0; ch < workBlock.getNumChannels(); ++ch)
        qoVec::vclr (workBlock.getChannelPointer (ch), (int) workBlock.getNumSamples());
    feedbackState.fill (0.0f);
    mixer.reset();

    // Resizing allocates: the ring for the tempo is asked for here and built off this thread.
    maxDelaySeconds = qoDelayControls::maxDelaySecondsFor (fxData.hostBpmInv);
    line.requestSize (qoDelayControls::ringSizeFor (maxDelaySeconds, spec.sampleRate));
    refreshRequested = true;
}

// Completes what resetGlobalStuff asked for with requestSize; process then picks up the result
// through takeHandedOver.
bool QoDlEngineBase::syncOwnParts()
{
    return line.buildRequested();
}

void QoDlEngineBase::updateDelayTime (int numSamples) noexcept
{
    const auto& d = record;
    // Modulation follows the control in use: the division when synced, the free time otherwise.
    const auto& timeControl = d.syncOn ? d.syncDivision : d.time;
    auto left = qoDelayControls::leftSecondsFor (d, d.time.value, fxData.hostBpmInv, modOf (timeControl, 6));
    left = left < minTimeSeconds ? minTimeSeconds : std::min (left, maxDelaySeconds);

    const auto ratio = qoDelayControls::offsetRatioFor (d.lrOffset.value, modOf (d.lrOffset, 6));
    timeLeft = left;
    // With 0.5 s on the left and the offset at 1, the ratio is 1.3333 and the right time 0.667 s.
    // The lower limit applies to the left alone, so the right can fall to 0.67 of it.
    timeRight = std::min (left * ratio, maxDelaySeconds);

    const auto rate = (float) spec.sampleRate;
    const float times[] = { timeLeft * rate, timeRight * rate };
    // Each channel of workBlock holds its delay time in samples, one value per audio sample, which
    // the glide then works on. Callers keep numSamples within workBlock's length.
    for (size_t ch = 0; ch < std::min (workBlock.getNumChannels(), (size_t) 2); ++ch)
        qoVec::vfill (times[ch], workBlock.getChannelPointer (ch), numSamples);

    // Kept separately because updateParams lowers refreshRequested before beginDelay needs to
    // know.
    snapTimes = refreshRequested;
}

void QoDlEngineBase::updateParams (int numSamples) noexcept
{
    const auto& d = record;
    if (followPower (d.power, mixer, true))
    {
        updateDelayTime (numSamples);

        // Modulation is added after the 1.2 scaling: a knob at 0.5 with +0.1 gives 0.7. Values
        // above 1 are allowed up to 1.2.
        feedbackRamp.setTargetValue (juce::jlimit (0.00001f, 1.2f, 1.2f * d.feedback.value + modOf (d.feedback, 0)));
        crossFeedbackRamp.setTargetValue (d.rampedSwitch ? 1.0f : 0.0f);
        crossFeedback = crossFeedbackRamp.getNextValue();

        highPassCutoff.update (d.hpCutoff.value + modOf (d.hpCutoff, 0), refreshRequested, spec.sampleRate, highPass);
        lowPassCutoff.update (d.lpCutoff.value + modOf (d.lpCutoff, 0), refreshRequested, spec.sampleRate, lowPass);

        const auto mix = juce::jlimit (0.000001f, 0.9999999f, d.mix.value + modOf (d.mix, 0));
        // Clamped before the table lookup and again after it, so the wet share stays in 0..1
        // whatever the table returns.
        mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, sharedTable->lut14.processSample (mix)));

        inputLevel.setGainLinear (qoDelayControls::inputGainFor (d.inputGain.value + modOf (d.inputGain, 0)));
    }
    else
    {
        // The delay keeps running with its last settings while its wet share is muted.
        updateDelayTime (numSamples);
    }
    // Lowered last, since the delay time and both cutoffs read it above.
    refreshRequested = false;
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
        // Cleared once, on the first block after switching off, so that switching on again does
        // not replay old audio. The flag spares the later blocks the work.
        reverse.clear();
        reverseRan = false;
    }
}

void QoDlEngineBase::beginDelay (juce::dsp::AudioBlock<float> block) noexcept
{
    // The ramp carries only the size of the feedback; the sign is applied afterwards, so inverting
    // takes effect at once: 0.6 becomes −0.6.
    loopGain = feedbackRamp.getNextValue();
    if (record.invertFeedback)
        loopGain = -loopGain;

    inputLevel.process (juce::dsp::ProcessContextReplacing<float> (block));

    const auto channels = (int) std::min (workBlock.getNumChannels(), (size_t) 2);
    // After a reset the times start where they are, without a glide.
    if (snapTimes)
    {
        // The first sample is enough because updateDelayTime filled the whole channel with one
        // value.
        for (int ch = 0; ch < channels; ++ch)
            timeGlide.snap (ch, workBlock.getChannelPointer ((size_t) ch)[0]);
    }
    else if (channels == 2)
    {
        timeGlide.process (workBlock.getChannelPointer (0), workBlock.getChannelPointer (1), blockLength);
    }
    else if (channels == 1)
    {
        timeGlide.process (0, workBlock.getChannelPointer (0), blockLength);
    }
}

void QoDlEngineBase::runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept
{
    // Covers the whole block in one run from sample 0, and the lambda hands back each popped value
    // unchanged.
    delayLoop (block, 0, blockLength, FeedbackEntry::subtracted, true, [] (float popped, int, int) { return popped; });
}

void QoDlEngineBase::endDelay (juce::dsp::AudioBlock<float> block) noexcept
{
    // Ducking comes before the mix so that it lowers the wet signal and leaves the dry share
    // alone.
    ducker.duck (duckingOn, block);
    mixer.mixWetSamples (block);
}

void QoDlEngineBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    // Bounded by workBlock because the delay times are written there, one per sample.
    blockLength = (int) std::min (block.getNumSamples(), workBlock.getNumSamples());

    // A ring the message thread built for the tempo replaces the running one here.
    if (line.takeHandedOver())
        maxUsableSamples = (float) line.getTotalSize() - usableShortfall;

    // The ducker hears the input before the gate; the delays are gated whatever their power.
    duckingOn = record.duckSens > 0.0f;
    ducker.listen (duckingOn, record.duckSens, record.duckRelease, block);
    const auto gated = beginGate (block, record.ctrlSeqTrack, GatePower::gatedWhateverPower, record.power);

    updateParams (blockLength);
    // Crossing the feedback needs two channels, so a mono block ignores the switch.
    pingPong = record.crossFeedback && block.getNumChannels() >= 2;
    swap = record.swapChannels;

    // The dry share is taken before reverse, input shaping and input level, none of which should
    // reach it.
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
