#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

/** Block helpers the DSP cores share. */
namespace qoBlock
{
/** Calls fn on consecutive sub-blocks of block of at most maxLength samples, so that a core
    whose buffers hold its prepared maximum block also takes a longer one. [audio thread] */
template <typename Fn>
void forEachPiece (juce::dsp::AudioBlock<float> block, size_t maxLength, Fn&& fn)
{
    if (maxLength == 0)
        return;

    for (size_t start = 0; start < block.getNumSamples(); start += maxLength)
        fn (block.getSubBlock (start, std::min (maxLength, block.getNumSamples() - start)));
}

/** The road of a core's process(): a bypassed context is left as it is (the cores run in
    place); otherwise the block's first maxChannels channels go to fn in pieces of at most
    maxLength samples. [audio thread] */
template <typename Fn>
void processInPieces (const juce::dsp::ProcessContextReplacing<float>& context, size_t maxChannels, size_t maxLength, Fn&& fn)
{
    if (context.isBypassed)
        return;

    const auto& block = context.getOutputBlock();
    forEachPiece (block.getSubsetChannelBlock (0, std::min (block.getNumChannels(), maxChannels)), maxLength, fn);
}

/** A process spec with two channels: the stereo cores size everything for two, whatever the one
    says, so that a stereo block never reads beyond their state. */
inline juce::dsp::ProcessSpec twoChannels (juce::dsp::ProcessSpec spec) noexcept
{
    spec.numChannels = 2;
    return spec;
}

/** Pops a sample of a framework delay line at a delay held inside its buffer, as its own
    setDelay clamps it, without the framework's debug check; inline, as the modulation cores
    pop once per sample and voice. [audio thread] */
template <typename DelayLine>
forcedinline float popClamped (DelayLine& line, int channel, float delayInSamples) noexcept
{
    const auto longest = (float) line.getMaximumDelayInSamples();
    return line.popSample (channel, std::clamp (delayInSamples, 0.0f, longest));
}
} // namespace qoBlock
