#pragma once

#include <juce_dsp/juce_dsp.h>

/** The block road of a per-sample processor whose channels keep separate states, with JUCE's
    processors' results: a bypassed context copies its input to its output; otherwise
    out = fn (channel, in) for every sample of every channel. The channels run side by side,
    sample by sample, so that the processor overlaps their recursions (JUCE runs them one after
    the other). [audio thread] */
namespace qoSampleRoad
{
template <typename ProcessContext, typename Fn>
void run (const ProcessContext& context, Fn&& fn) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    jassert (input.getNumChannels() == output.getNumChannels());

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    const auto channels = output.getNumChannels();
    for (size_t i = 0; i < output.getNumSamples(); ++i)
        for (size_t channel = 0; channel < channels; ++channel)
            output.getChannelPointer (channel)[i] = fn ((int) channel, input.getChannelPointer (channel)[i]);
}
} // namespace qoSampleRoad
