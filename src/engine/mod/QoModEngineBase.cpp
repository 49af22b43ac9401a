#include "engine/mod/QoModEngineBase.h"

#include "engine/fx/CalcUtils.h"
#include "engine/mod/QoModEngineFactory.h"
#include "model/ctrlseq/GateCtrlSeqData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double outputLevelRampSamples = 512.0;
constexpr double minOutputLevelRate = 8000.0;
} // namespace

QoModEngineBase::QoModEngineBase (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : modId (id), index (indexInType), modData (modDataToUse), seqData (seqDataToUse)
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
    const auto rate = spec.sampleRate;
    outputLevel.reset ((int) std::floor (rate * (outputLevelRampSamples / std::max (rate, minOutputLevelRate))));
    outputLevel.setCurrentAndTargetValue (0.0f);

    gateGain.reset (gateRampSteps());
    gateGain.setCurrentAndTargetValue (0.0f);
}

void QoModEngineBase::resetSliders()
{
    outputLevel.setCurrentAndTargetValue (outputLevel.getTargetValue());
    gateGain.setCurrentAndTargetValue (gateGain.getTargetValue());
}

int QoModEngineBase::gateRampSteps() const noexcept
{
    return (int) std::floor (spec.sampleRate * rampTime);
}

juce::Range<int> QoModEngineBase::getOutputChannels() const noexcept
{
    return QoModEngineFactory::outputChannelsOf (modId);
}

juce::dsp::AudioBlock<float> QoModEngineBase::getOutputBlock (int n) const noexcept
{
    const auto outputs = getOutputChannels();
    const auto length = std::min (n, (int) modBlock.getNumSamples());
    if (outputs.isEmpty() || outputs.getEnd() > (int) modBlock.getNumChannels() || length < 1)
        return {};

    return modBlock.getSubsetChannelBlock ((size_t) outputs.getStart(), (size_t) outputs.getLength())
        .getSubBlock (0, (size_t) length);
}

void QoModEngineBase::applyCtrlSeqGate (int gateTrack, int blockLength) noexcept
{
    if (gateTrack < 1 || gateTrack > ctrlseq::numTracks || ! seqData.power.load (std::memory_order_relaxed))
        return;

    const auto gate = seqData.trackGates[(size_t) (gateTrack - 1)].load (std::memory_order_relaxed);
    gateGain.setTargetValue (gate.gateOn ? 1.0f : 0.0f);

    const auto outputs = getOutputChannels().getIntersectionWith ({ 0, (int) modBlock.getNumChannels() });
    const auto n = std::min (blockLength, (int) modBlock.getNumSamples());
    const auto k = std::max (0, std::min (gate.gateOffset, n - 2));
    if (outputs.isEmpty() || k >= n)
        return;

    modBlock.getSubsetChannelBlock ((size_t) outputs.getStart(), (size_t) outputs.getLength())
        .getSubBlock ((size_t) k, (size_t) (n - k))
        .multiplyBy (gateGain);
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
