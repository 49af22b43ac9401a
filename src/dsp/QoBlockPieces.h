#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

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

/** Pops a sample of a framework delay line at a delay held inside its buffer, as its own
    setDelay clamps it, without the framework's debug check. [audio thread] */
template <typename DelayLine>
float popClamped (DelayLine& line, int channel, float delayInSamples) noexcept
{
    const auto longest = (float) line.getMaximumDelayInSamples();
    return line.popSample (channel, std::clamp (delayInSamples, 0.0f, longest));
}
} // namespace qoBlock
