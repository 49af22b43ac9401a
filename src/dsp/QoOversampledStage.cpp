/*
 * Wraps a derived class's shape() between 2x upsampling and downsampling of the same block, on an
 * oversampler that prepare() builds anew.
 */
#include "dsp/QoOversampledStage.h"

#include "dsp/QoOversampler2x.h"

#include <algorithm>

void QoOversampledStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    oversampler = QoOversampler2x::make (spec);
    prepareStage (spec);
    reset();
}

void QoOversampledStage::reset()
{
    if (oversampler != nullptr)
        oversampler->reset();
    resetStage();
}

float QoOversampledStage::getLatency() const noexcept
{
    return oversampler != nullptr ? oversampler->getLatencyInSamples() : 0.0f;
}

void QoOversampledStage::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || oversampler == nullptr)
        return;

    auto& block = context.getOutputBlock();
    const auto channels = std::min ({ block.getNumChannels(), maxChannels, oversampler->numChannels });
    if (channels == 0 || block.getNumSamples() == 0)
        return;

    auto io = block.getSubsetChannelBlock (0, channels);
    // The returned block has every oversampler channel, so it is cut to those just written;
    // otherwise shape() would also process old samples and advance state for absent channels.
    shape (oversampler->processSamplesUp (io).getSubsetChannelBlock (0, channels));
    oversampler->processSamplesDown (io);
}
