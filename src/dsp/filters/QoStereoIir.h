#pragma once

#include "dsp/QoSampleRoad.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A first- or second-order IIR section on up to two channels that computes exactly what
    juce::dsp::ProcessorDuplicator<IIR::Filter<float>, IIR::Coefficients<float>> computes (the
    same products and sums per sample and channel, the same snapping of tiny states to zero at
    the end of every block, and the same clearing of the states when the design's order
    changes), with the two channels' recursions run side by side in registers: the framework
    runs one channel after the other through an out-of-line loop, each waiting on its own
    feedback.

    Like the duplicator, every channel reads the one coefficients object `state` points to, which
    the owner redesigns in place (or points elsewhere) between blocks. prepare() only clears; no
    operation allocates. [audio thread], except where noted. */
class QoStereoIir
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    static constexpr size_t maxChannels = 2;

    /** A section on a new all-zero second-order design. [message thread] */
    QoStereoIir() : QoStereoIir (new Coefficients()) {}

    /** A section on the given design. [message thread] */
    explicit QoStereoIir (Coefficients::Ptr design) : state (std::move (design)) { reset(); }

    /** Takes the number of channels (at most two are run) and clears the states.
        [message thread, while not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept
    {
        numChannels = std::min ((size_t) spec.numChannels, maxChannels);
        reset();
    }

    /** Clears every channel's state and takes the order of the present design. */
    void reset() noexcept
    {
        order = state->getFilterOrder();
        channelStates.fill ({});
    }

    /** Filters the prepared channels of the context; a bypassed context passes its input while
        the states run on, as the framework filter does. Designs of the first or second order. */
    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        followOrder();

        const auto& input = context.getInputBlock();
        auto& output = context.getOutputBlock();
        const auto channels = std::min ({ input.getNumChannels(), output.getNumChannels(), numChannels });
        const auto in = input.getSubsetChannelBlock (0, channels);
        auto out = output.getSubsetChannelBlock (0, channels);
        const auto bypassed = context.isBypassed;
        const auto* c = state->getRawCoefficients();

        if (order == 1)
        {
            const auto b0 = c[0], b1 = c[1], a1 = c[2];
            qoSampleRoad::runWithStates (in, out, channelStates.data(), [=] (ChannelState& s, float x) noexcept
            {
                const auto y = x * b0 + s[0];
                s[0] = (x * b1) - (y * a1);
                return bypassed ? x : y;
            });
        }
        else if (order == 2)
        {
            const auto b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
            qoSampleRoad::runWithStates (in, out, channelStates.data(), [=] (ChannelState& s, float x) noexcept
            {
                const auto y = (x * b0) + s[0];
                s[0] = (x * b1) - (y * a1) + s[1];
                s[1] = (x * b2) - (y * a2);
                return bypassed ? x : y;
            });
        }

        snapToZero();
    }

    /** Most sections processChain runs: the EQ units' five. */
    static constexpr size_t maxChainLength = 5;

    /** Runs `count` sections in turn over the block in place, giving what their process() calls
        one after another would, but sample by sample through the whole chain, so that the
        sections' recursions overlap where section after section would wait on each. */
    static void processChain (QoStereoIir* const* sections, size_t count, const juce::dsp::AudioBlock<float>& block) noexcept;

    /** The design every channel runs; the owner changes it between blocks. */
    Coefficients::Ptr state;

private:
    using ChannelState = std::array<float, 2>;

    /** Clears the states when the design's order changed since the last block. */
    void followOrder() noexcept
    {
        if (state->getFilterOrder() != order)
            reset();
        jassert (order == 1 || order == 2);
    }

    void snapToZero() noexcept
    {
        for (auto& s : channelStates)
            for (auto& v : s)
                juce::dsp::util::snapToZero (v);
    }

    template <size_t numChannels, size_t count>
    static void processChainOf (QoStereoIir* const* sections, size_t length, const juce::dsp::AudioBlock<float>& block) noexcept;

    template <size_t numChannels, size_t count>
    static void processFixedChain (QoStereoIir* const* sections, const juce::dsp::AudioBlock<float>& block) noexcept;

    std::array<ChannelState, maxChannels> channelStates {};
    size_t order = 2;
    size_t numChannels = maxChannels;
};
