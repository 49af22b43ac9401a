/*
 * Turns the level of the input or side-chain into a modulation signal. In process the detector
 * signal is gathered as mono in workBlock, passed through the delay line, squared and averaged,
 * and the root of that average drives the follower, which writes the output channel. Controls are
 * refreshed between the delay and the follower, so gain, rise and fall act on the current block
 * and a new delay on the next one. The delay line, powerState and follower.envelope carry over
 * from block to block, and reset clears them.
 */
#include "engine/mod/QoEnvfEngine.h"

#include "dsp/QoFastMath.h"
#include "dsp/QoVectorOps.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/mod/ModDataHandler.h"

#include <cmath>

namespace
{
constexpr float minRate = 8000.0f;
constexpr float powerAverageSamples = 1000.0f;
constexpr float stereoSumGain = 0.70710677f;
constexpr float gainRangeDb = 48.0f;
constexpr float minGainDb = -24.0f;
} // namespace

QoEnvfEngine::QoEnvfEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, indexInType, modDataToUse, seqDataToUse)
{
}

const EnvfData& QoEnvfEngine::record() const noexcept
{
    return modData.envf[(size_t) index];
}

void QoEnvfEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    QoModEngineBase::prepare (newSpec);
    workBlock = juce::dsp::AudioBlock<float> (workMemory, 1, newSpec.maximumBlockSize, 16);
    // The floor applies to rate only, while maxDelay below is taken from the unfloored sample
    // rate. At 4000 Hz rate is 8000 but the line holds 4002 samples, which is why updateControls
    // has to limit the delay.
    rate = std::max ((float) newSpec.sampleRate, minRate);
    prepareSliders();
    follower.prepare (newSpec);

    // A time constant of 1000 samples whatever the rate.
    powerCoef = 1.0f - std::exp (-1.0f / (rate * (powerAverageSamples / rate)));

    // At 48000 Hz this gives 48002 samples, so the limit of maxDelay - 1 in updateControls still
    // leaves room for a full second.
    maxDelay = std::max ((int) newSpec.sampleRate, 2) + 2;
    detectorDelay.setMaximumDelayInSamples (maxDelay);
    detectorDelay.prepare ({ newSpec.sampleRate, newSpec.maximumBlockSize, 1 });

    reset();
}

void QoEnvfEngine::reset()
{
    workBlock.clear();
    detectorDelay.reset();
    follower.envelope = 0.0f;
    powerState = 0.0f;
    resetSliders();
}

void QoEnvfEngine::updateDispSig()
{
    // The envelope itself may exceed 1 after the input gain; only the displayed copy is limited.
    // Relaxed order is enough for a single value that no other data depends on.
    modData.envf[(size_t) index].dispLevel.store (juce::jlimit (0.0f, 1.0f, follower.envelope), std::memory_order_relaxed);
}

void QoEnvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& settings = record();
    const auto blockLength = (int) context.getInputBlock().getNumSamples();
    // The length is capped at the size of workBlock, because the detector signal is built there
    // and a longer context would overrun it.
    auto out = beginOutput (settings.power, std::min (blockLength, (int) workBlock.getNumSamples()));
    const auto n = (int) out.getNumSamples();
    // Leaving here keeps the delay line, the power average and the envelope as they were, so the
    // next block with samples continues from them.
    if (n == 0)
        return;

    readDetectorInput (context.getInputBlock(), settings.extInput, n);
    auto detector = workBlock.getSubBlock (0, (size_t) n);

    // The delay set in the previous block.
    if (delayLength > 0.0f)
        detectorDelay.process (juce::dsp::ProcessContextReplacing<float> (detector));

    updateControls (settings, blockLength);
    followAveragePower (detector.getChannelPointer (0), out.getChannelPointer (0), n);

    applyCtrlSeqGate (settings.gateTrack, blockLength);
}

void QoEnvfEngine::readDetectorInput (const juce::dsp::AudioBlock<const float>& input, bool external, int n) noexcept
{
    auto* work = workBlock.getChannelPointer (0);

    if (external)
    {
        // What the side-chain does not cover is silence, never what the block held before.
        const auto& sidechain = seqData.sidechainBlock;
        const auto covered = sidechain.getNumChannels() > 0 ? std::min (n, (int) sidechain.getNumSamples()) : 0;
        if (covered > 0)
            juce::FloatVectorOperations::copy (work, sidechain.getChannelPointer (0), covered);
        // With n = 64 and a side-chain of 48 samples, 48 are copied and the last 16 cleared. With
        // no side-chain channel covered is 0 and the whole stretch is cleared.
        qoVec::vclr (work + covered, n - covered);
        return;
    }

    if (input.getNumChannels() == 0)
    {
        qoVec::vclr (work, n);
        return;
    }

    juce::FloatVectorOperations::copy (work, input.getChannelPointer (0), n);
    // Only an exact pair is summed; with one channel, or more than two, the first alone is used.
    // Two equal samples of 0.5 add to 1.0 and leave as about 0.707.
    if (input.getNumChannels() == 2)
    {
        qoVec::vadd (work, input.getChannelPointer (1), work, n);
        qoVec::vsmul (work, stereoSumGain, work, n);
    }
}

void QoEnvfEngine::updateControls (const EnvfData& settings, int blockLength) noexcept
{
    const auto gain = getSingleModulated (settings.inGain, blockLength, minControl, maxControl);
    const auto rise = getSingleModulated (settings.rise, blockLength, minControl, maxControl);
    const auto fall = getSingleModulated (settings.fall, blockLength, minControl, maxControl);
    // The lower limit is a plain 0, unlike that of the other controls, so that the delay can reach
    // the exact 0 that process tests for its bypass.
    const auto delay = getSingleModulated (settings.delay, blockLength, 0.0f, maxControl);

    delayLength = juce::jlimit (0.0f, (float) (maxDelay - 1), rate * delay);
    detectorDelay.setDelay (delayLength);

    const auto riseSamples = follower.sampleRate * sharedTable->lut3.processSample (rise);
    const auto fallSamples = follower.sampleRate * sharedTable->lut4.processSample (fall);
    // Both times are raised to at least one sample before the coefficient is formed, even if the
    // table yields less.
    follower.attackCoef = qo::qodsp::onePoleCoefficient (std::max (riseSamples, 1.0f));
    follower.releaseCoef = qo::qodsp::onePoleCoefficient (std::max (fallSamples, 1.0f));

    // The control maps linearly to decibels: 0 gives -24 dB (factor about 0.063), 0.5 gives 0 dB
    // (factor 1) and 1 gives +24 dB (factor about 15.8).
    const auto decibels = gainRangeDb * gain + minGainDb;
    follower.inputGain = decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

void QoEnvfEngine::followAveragePower (const float* samples, float* out, int n) noexcept
{
    // The follower takes each power average as it is made, so that the two recursions overlap.
    const auto coef = powerCoef, keep = 1.0f - powerCoef;
    // The average runs in a local copy that the lambda updates through its reference, and it is
    // stored back after the loop. The recursion relies on followSamples asking for every index
    // once and in ascending order. A constant input of 0.5 settles at a state of 0.25, whose root
    // hands 0.5 to the follower.
    auto state = powerState;
    follower.followSamples ([&] (int i)
    {
        state = samples[i] * samples[i] * coef + state * keep;
        return std::sqrt (state);
    }, out, n);
    powerState = state;
}
