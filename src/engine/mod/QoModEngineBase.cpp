/*
 * Carries the steps the modulator engines share: an engine fetches its output channels through
 * beginOutput, writes them, then fades them with applyCtrlSeqGate. prepare has to store the spec
 * before prepareSliders runs, since both ramp lengths come from its sample rate. The gate gain
 * lives on between blocks, so a fade begun in one block continues in the next.
 */
#include "engine/mod/QoModEngineBase.h"

#include "dsp/QoVectorOps.h"
#include "engine/fx/CalcUtils.h"
#include "engine/mod/QoModEngineFactory.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double shortRampSamples = 512.0;
constexpr double minShortRampRate = 8000.0;
} // namespace

QoModEngineBase::QoModEngineBase (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : modId (id),
      index (indexInType),
      outputChannels (QoModEngineFactory::outputChannelsOf (id)),
      modData (modDataToUse),
      seqData (seqDataToUse)
{
}

QoModEngineBase::~QoModEngineBase() = default;

void QoModEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    gateGain.reset (gateRampSteps());
    gateGain.setCurrentAndTargetValue (1.0f);
}

void QoModEngineBase::prepareSliders()
{
    outputLevel.reset (shortRampSteps());
    outputLevel.setCurrentAndTargetValue (0.0f);

    gateGain.reset (gateRampSteps());
    gateGain.setCurrentAndTargetValue (0.0f);
}

void QoModEngineBase::resetSliders()
{
    outputLevel.setCurrentAndTargetValue (outputLevel.getTargetValue());
    gateGain.setCurrentAndTargetValue (gateGain.getTargetValue());
}

int QoModEngineBase::shortRampSteps() const noexcept
{
    const auto rate = spec.sampleRate;
    // Dividing by the larger of the two rates cancels the rate from 8 kHz up and leaves 512. At
    // 4000 Hz the result is 4000 × 512 / 8000 = 256 steps.
    return (int) std::floor (rate * (shortRampSamples / std::max (rate, minShortRampRate)));
}

int QoModEngineBase::gateRampSteps() const noexcept
{
    return (int) std::floor (spec.sampleRate * rampTime);
}

juce::dsp::AudioBlock<float> QoModEngineBase::getOutputBlock (int n) const noexcept
{
    const auto outputs = getOutputChannels();
    const auto length = std::min (n, (int) modBlock.getNumSamples());
    // A block not yet lent has no channels, so the end of the range exceeds it and the result is
    // empty; a zero or negative n ends here too.
    if (outputs.isEmpty() || outputs.getEnd() > (int) modBlock.getNumChannels() || length < 1)
        return {};

    return modBlock.getSubsetChannelBlock ((size_t) outputs.getStart(), (size_t) outputs.getLength())
        .getSubBlock (0, (size_t) length);
}

void QoModEngineBase::applyCtrlSeqGate (int gateTrack, int blockLength) noexcept
{
    applyCtrlSeqGate (gateTrack, blockLength, ~0u);
}

void QoModEngineBase::applyCtrlSeqGate (int gateTrack, int blockLength, unsigned gatedOutputs) noexcept
{
    // Tracks count from 1, so 0 means ungated. Returning here leaves the output unscaled and the
    // gate gain where it stood.
    if (gateTrack < 1 || gateTrack > ctrlseq::numTracks || ! seqData.power.load (std::memory_order_relaxed))
        return;

    // One load takes the gate state and its offset together, so both belong to the same change.
    const auto gate = seqData.trackGates[(size_t) (gateTrack - 1)].load (std::memory_order_relaxed);
    // Setting an unchanged target does not restart the ramp, so this can run every block.
    gateGain.setTargetValue (gate.gateOn ? 1.0f : 0.0f);

    const auto outputs = getOutputChannels();
    const auto n = std::min (blockLength, (int) modBlock.getNumSamples());
    // The offset is held to n − 2, leaving at least two samples to scale: with n = 64, an offset
    // of 100 becomes 62. For n = 1 the limit is −1 and the outer max gives 0.
    const auto k = std::max (0, std::min (gate.gateOffset, n - 2));
    if (k >= n)
        return;

    std::array<float*, maxOutputChannels> gated {};
    size_t numGated = 0;
    // Bits count from the engine's first output channel, not from channel 0 of the block: for
    // outputs 40..43, bit 2 selects channel 42.
    for (int ch = outputs.getStart(); ch < std::min (outputs.getEnd(), (int) modBlock.getNumChannels()); ++ch)
        if (numGated < gated.size() && ((gatedOutputs >> (ch - outputs.getStart())) & 1u) != 0)
            gated[numGated++] = modBlock.getChannelPointer ((size_t) ch) + k;

    if (numGated == 0)
        return;

    // With the ramp at rest the gain is constant, 0 or 1, so each channel is scaled in one call.
    if (! gateGain.isSmoothing())
    {
        for (size_t c = 0; c < numGated; ++c)
            qoVec::vsmul (gated[c], gateGain.getTargetValue(), gated[c], n - k);
        return;
    }

    for (int i = 0; i < n - k; ++i)
    {
        // Drawn once per sample outside the channel loop; drawing it per channel would shorten the
        // ramp and give the channels different gains.
        const auto gain = gateGain.getNextValue();
        for (size_t c = 0; c < numGated; ++c)
            gated[c][i] *= gain;
    }
}

float QoModEngineBase::getModAmount (const MyParam<float>& control, int blockLength, int curveIndex) const noexcept
{
    float amount = 0.0f;
    CalcUtils::modSigHandler (amount, modBlock, control, *curves, blockLength, modSampleIndex, 2, curveIndex);
    return amount;
}

float QoModEngineBase::getSingleModAmount (const MyParam<float>& control, int blockLength) const noexcept
{
    float amount = 0.0f;
    CalcUtils::modSigHandler (amount, modBlock, control, *curves, blockLength, modSampleIndex, 1, 0);
    return amount;
}

float QoModEngineBase::getSingleModulated (const MyParam<float>& control, int blockLength, float low, float high) const noexcept
{
    return juce::jlimit (low, high, control.value + getSingleModAmount (control, blockLength));
}

juce::dsp::AudioBlock<float> QoModEngineBase::beginOutput (bool power, int blockLength) const noexcept
{
    auto out = getOutputBlock (blockLength);
    if (power)
        return out;

    // Zeroing here keeps a switched-off unit from leaving held values in its channels; the empty
    // return lets the caller stop on one test.
    out.clear();
    return {};
}
