#pragma once

#include <juce_dsp/juce_dsp.h>

/** The block road of a per-sample processor as JUCE's own processors run it: a bypassed
    context copies its input to its output; otherwise out = fn (channel, in) for every sample of
    every channel, channel by channel. [audio thread] */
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

    for (size_t channel = 0; channel < output.getNumChannels(); ++channel)
    {
        const auto* in = input.getChannelPointer (channel);
        auto* out = output.getChannelPointer (channel);
        for (size_t i = 0; i < output.getNumSamples(); ++i)
            out[i] = fn ((int) channel, in[i]);
    }
}
} // namespace qoSampleRoad
