/*
 * Shared control paths for effect units: gating against a bypass copy, switching with the unit's
 * power, and reading modulated controls. In a gated block, beginGate() copies the input and scales
 * input and copy by opposite gains, delayGateCopy() can then delay that copy to match the unit's
 * latency, and endGate() adds it to the output. All three work on the same lent gate copy block,
 * so its content has to survive from the first call to the last. The two gain ramps persist
 * between blocks, which lets a fade run on over several of them.
 */
#include "engine/fx/QoFxEngineBase.h"

#include "engine/fx/CalcUtils.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float gateRampSeconds = 0.008f;
constexpr double displayIntervalSamples = 512.0;
constexpr double minDisplayRate = 8000.0;

/** Scales the first k samples by the ramp's present value without moving it, the rest by the
    ramp as it advances sample by sample. */
void applyFromOffset (juce::dsp::AudioBlock<float> block, juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& gain,
                      size_t k) noexcept
{
    // With k at 0 the whole block is ramped; with k equal to the block length the ramp doesn't
    // advance and its move stays pending for a later block.
    if (k > 0)
        block.getSubBlock (0, k).multiplyBy (gain.getCurrentValue());
    if (k < block.getNumSamples())
        block.getSubBlock (k).multiplyBy (gain);
}
} // namespace

QoFxEngineBase::GateCopyDelay::GateCopyDelay (int maxDelaySamples)
    : maxDelay (std::max (0, maxDelaySamples)), line (maxDelay)
{
}

void QoFxEngineBase::GateCopyDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    line.prepare (spec);
    line.reset();
    stop();
}

void QoFxEngineBase::GateCopyDelay::setDelay (float samples) noexcept
{
    line.setDelay (juce::jlimit (0.0f, (float) maxDelay, samples));
}

void QoFxEngineBase::GateCopyDelay::process (juce::dsp::AudioBlock<float> copy) noexcept
{
    if (! running)
        line.reset();
    running = true;
    // Set afresh on each running block, not accumulated, and rounded up so that a fractional delay
    // of 10.5 samples counts as 11.
    samplesOwed = (int) std::ceil (line.getDelay());
    line.process (juce::dsp::ProcessContextReplacing<float> (copy));
}

bool QoFxEngineBase::GateCopyDelay::drain (juce::dsp::AudioBlock<float> copy) noexcept
{
    // For example, a delay of 100 samples with 64-sample blocks leaves 100 owed, then 36, then
    // -28: two calls deliver the tail and the third stops the line.
    if (! running || samplesOwed <= 0)
    {
        stop();
        return false;
    }
    // Silence goes in so that what comes out is just the remainder of the earlier copy.
    copy.clear();
    line.process (juce::dsp::ProcessContextReplacing<float> (copy));
    samplesOwed -= (int) copy.getNumSamples();
    return true;
}

void QoFxEngineBase::GateCopyDelay::stop() noexcept
{
    running = false;
    samplesOwed = 0;
}

QoFxEngineBase::QoFxEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : fxId (id), fxData (fxDataToUse), modData (modDataToUse), seqData (seqDataToUse)
{
}

QoFxEngineBase::~QoFxEngineBase() = default;

void QoFxEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
}

void QoFxEngineBase::reset()
{
    gateCopyGain.setCurrentAndTargetValue (gateCopyGain.getTargetValue());
    unitInputGain.setCurrentAndTargetValue (unitInputGain.getTargetValue());
}

void QoFxEngineBase::prepareSliders()
{
    const auto rate = spec.sampleRate;
    // From 8000 Hz up the rate cancels out, leaving about 512 samples; at 4000 Hz the divisor
    // stays at 8000 and the result is about 256. The floor on the divisor also avoids dividing by
    // zero.
    displayInterval = (int) std::floor (rate * (displayIntervalSamples / std::max (rate, minDisplayRate)));

    const auto steps = gateRampSteps();
    gateCopyGain.reset (steps);
    unitInputGain.reset (steps);
    // A linear SmoothedValue starts at 0, so without this call a fresh unit's input gain would
    // rest at silence.
    holdUngated();
}

void QoFxEngineBase::holdUngated() noexcept
{
    unitInputGain.setCurrentAndTargetValue (1.0f);
    gateCopyGain.setCurrentAndTargetValue (0.0f);
}

int QoFxEngineBase::gateRampSteps() const noexcept
{
    // Rounds down to whole steps: 384 at 48 kHz, 352 at 44.1 kHz.
    return (int) std::floor (spec.sampleRate * (double) gateRampSeconds);
}

void QoFxEngineBase::setModSigBlk (juce::dsp::AudioBlock<float>& block)
{
    // An AudioBlock is a view that owns no samples, so the caller's memory must outlive its use
    // here.
    modBlock = block;
}

void QoFxEngineBase::setScratchBlocks (juce::dsp::AudioBlock<float> work, juce::dsp::AudioBlock<float> gateCopy) noexcept
{
    workBlock = work;
    gateCopyBlock = gateCopy;
}

float QoFxEngineBase::getModAmount (const MyParam<float>& control, int blockLength, int curveIndex) const noexcept
{
    float amount = 0.0f;
    CalcUtils::modSigHandler (amount, modBlock, control, *curves, blockLength, modSampleIndex, 2, curveIndex);
    return amount;
}

float QoFxEngineBase::getModulatedValue (const MyParam<float>& control, int blockLength, int curveIndex, float lowest,
                                         float highest) const noexcept
{
    // The limits apply to the sum: a value of 0.9 with modulation 0.3 in [0, 1] gives 1.
    return juce::jlimit (lowest, highest, control.value + getModAmount (control, blockLength, curveIndex));
}

juce::dsp::AudioBlock<float> QoFxEngineBase::gateCopyFor (const juce::dsp::AudioBlock<float>& block) const noexcept
{
    // The rack lends a copy block as large as any block it runs; the limits only keep a unit
    // that was lent a smaller one inside it.
    jassert (gateCopyBlock.getNumSamples() >= block.getNumSamples());
    const auto channels = std::min (block.getNumChannels(), gateCopyBlock.getNumChannels());
    const auto samples = std::min (block.getNumSamples(), gateCopyBlock.getNumSamples());
    if (channels == 0 || samples == 0)
        return {};
    return gateCopyBlock.getSubsetChannelBlock (0, channels).getSubBlock (0, samples);
}

bool QoFxEngineBase::beginGate (juce::dsp::AudioBlock<float> block, int gateTrack, GatePower gatePower,
                                bool powerOn) noexcept
{
    // Bypassing takes precedence over the track below. Track numbers count from 1, so 0 or a
    // number past the last track leaves the unit ungated.
    const auto bypassed = gatePower == GatePower::bypassedWhileOff && ! powerOn;
    const auto trackValid = gateTrack >= 1 && gateTrack <= ctrlseq::numTracks;
    const auto trackGated = seqData.power.load (std::memory_order_relaxed) && trackValid
                            && (gatePower != GatePower::gatedWhilePowered || powerOn);

    if (! bypassed && ! trackGated)
    {
        // An ungated unit takes its whole input, so the road always starts from there.
        holdUngated();
        return false;
    }

    const auto n = (int) block.getNumSamples();
    auto copy = gateCopyFor (block);
    // The copy must be taken before the block is scaled further down, or it would carry the
    // input's fade as well.
    copy.copyFrom (block);

    int offset = 0;
    if (bypassed)
    {
        unitInputGain.setTargetValue (0.0f);
        gateCopyGain.setTargetValue (1.0f);
    }
    else
    {
        const auto gate = seqData.trackGates[(size_t) (gateTrack - 1)].load (std::memory_order_relaxed);
        // Setting an unchanged target leaves a running ramp alone, so repeating this every block
        // doesn't restart the fade.
        unitInputGain.setTargetValue (gate.gateOn ? 1.0f : 0.0f);
        gateCopyGain.setTargetValue (gate.gateOn ? 0.0f : 1.0f);
        offset = gate.gateOffset;
    }

    // The change takes effect k samples into the block; an offset beyond it is held at n − 2.
    const auto k = (size_t) std::max (0, std::min (offset, n - 2));
    // With 64 samples and an offset of 100, k is 62 and the ramp still moves over the last two
    // samples. A one-sample block gives k = 0.
    applyFromOffset (copy, gateCopyGain, std::min (k, copy.getNumSamples()));
    applyFromOffset (block, unitInputGain, k);
    return true;
}

bool QoFxEngineBase::delayGateCopy (GateCopyDelay& delay, const juce::dsp::AudioBlock<float>& block, bool gated,
                                    bool delayed) noexcept
{
    const auto copy = gateCopyFor (block);
    if (copy.getNumChannels() == 0)
    {
        // Without a copy there is nothing to delay; endGate() meets the same empty block and adds
        // nothing.
        delay.stop();
        return gated;
    }
    // This can return true although beginGate() returned false, so the caller must decide on
    // endGate() by this result.
    if (! gated)
        return delay.drain (copy);

    if (delayed)
        delay.process (copy);
    else
        delay.stop();
    return true;
}

void QoFxEngineBase::endGate (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto copy = gateCopyFor (block);
    if (copy.getNumChannels() > 0)
        block.getSubsetChannelBlock (0, copy.getNumChannels()).add (copy);
}

bool QoFxEngineBase::followPower (bool powerOn, UnitMixer& mixer, bool resetWhenBackOn)
{
    if (! followPower (powerOn, resetWhenBackOn))
    {
        mixer.setWetMixProportion (0.0f);
        return false;
    }
    return true;
}

bool QoFxEngineBase::followPower (bool powerOn, bool resetWhenBackOn)
{
    if (! powerOn)
    {
        wasOff = true;
        return false;
    }

    if (wasOff)
    {
        // The virtual reset() runs the derived unit's own version, before the caller goes on to
        // read its controls for the block.
        if (resetWhenBackOn)
            reset();
        wasOff = false;
    }
    return true;
}
