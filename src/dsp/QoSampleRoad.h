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

/** out = step (state of the channel, in) for every sample of every channel of the blocks (the
    same size; they may be one), with each channel's state copied into a register for the run
    and back after it, two channels side by side so that their recursions overlap. For the
    block roads of filters whose per-sample work is inline: the results are those of running
    step sample by sample. [audio thread] */
template <typename InBlock, typename OutBlock, typename State, typename Step>
void runWithStates (const InBlock& inBlock, OutBlock& outBlock, State* states, Step&& step) noexcept
{
    const auto n = outBlock.getNumSamples();
    const auto channels = outBlock.getNumChannels();
    size_t ch = 0;
    for (; ch + 1 < channels; ch += 2)
    {
        const auto* inA = inBlock.getChannelPointer (ch);
        const auto* inB = inBlock.getChannelPointer (ch + 1);
        auto* outA = outBlock.getChannelPointer (ch);
        auto* outB = outBlock.getChannelPointer (ch + 1);
        auto sA = states[ch], sB = states[ch + 1];
        for (size_t i = 0; i < n; ++i)
        {
            const auto xA = inA[i], xB = inB[i];
            outA[i] = step (sA, xA);
            outB[i] = step (sB, xB);
        }
        states[ch] = sA;
        states[ch + 1] = sB;
    }
    if (ch < channels)
    {
        const auto* in = inBlock.getChannelPointer (ch);
        auto* out = outBlock.getChannelPointer (ch);
        auto s = states[ch];
        for (size_t i = 0; i < n; ++i)
            out[i] = step (s, in[i]);
        states[ch] = s;
    }
}
} // namespace qoSampleRoad
