/*
 * Runs several IIR sections in series over a block, taking each sample through the whole chain
 * before the next one starts. The run-time channel count and chain length are first turned into
 * template arguments, which lead to one loop of fixed size. That loop works on local copies of the
 * coefficients and states, and the states go back to their sections after the last sample, so that
 * the next block continues from them.
 */
#include "dsp/filters/QoStereoIir.h"

void QoStereoIir::processChain (QoStereoIir* const* sections, size_t count, const juce::dsp::AudioBlock<float>& block) noexcept
{
    jassert (count <= maxChainLength);
    count = std::min (count, maxChainLength);
    auto channels = block.getNumChannels();
    // The chain runs on the fewest channels that the block and its sections share. With none,
    // neither branch below is taken and the block stays unchanged.
    for (size_t k = 0; k < count; ++k)
        channels = std::min (channels, sections[k]->numChannels);

    if (channels == 1)
        processChainOf<1, maxChainLength> (sections, count, block);
    else if (channels == 2)
        processChainOf<2, maxChainLength> (sections, count, block);
}

// Counts down from the longest chain until the constant equals `length`: a length of 3 passes 5
// and 4, then runs. A length of 0 matches no step, so nothing is filtered.
template <size_t numChannels, size_t count>
void QoStereoIir::processChainOf (QoStereoIir* const* sections, size_t length, const juce::dsp::AudioBlock<float>& block) noexcept
{
    // The length becomes a constant, so that the loop over the sections unrolls and their
    // states can sit in registers.
    if (length == count)
        processFixedChain<numChannels, count> (sections, block);
    else if constexpr (count > 1)
        processChainOf<numChannels, count - 1> (sections, length, block);
}

template <size_t numChannels, size_t count>
void QoStereoIir::processFixedChain (QoStereoIir* const* sections, const juce::dsp::AudioBlock<float>& block) noexcept
{
    // Each section's coefficients and states copied into local storage that the block's
    // samples cannot alias, so the loop keeps them out of the members.
    struct Link
    {
        bool secondOrder;
        float b0, b1, b2, a1, a2;
        std::array<ChannelState, numChannels> s;
    };
    std::array<Link, count> links {};
    for (size_t k = 0; k < count; ++k)
    {
        auto& section = *sections[k];
        // Has to come before the copying: a changed order clears the states here, and `order` then
        // decides how the coefficients are read.
        section.followOrder();
        const auto* c = section.state->getRawCoefficients();
        auto& link = links[k];
        link.secondOrder = section.order == 2;
        link.b0 = c[0];
        link.b1 = c[1];
        if (link.secondOrder)
        {
            link.b2 = c[2];
            link.a1 = c[3];
            link.a2 = c[4];
        }
        else
        {
            // A first-order design stores b0, b1, a1, so index 2 holds a1 here and b2 above.
            link.a1 = c[2];
        }
        for (size_t ch = 0; ch < numChannels; ++ch)
            link.s[ch] = section.channelStates[ch];
    }

    std::array<float*, numChannels> samples;
    for (size_t ch = 0; ch < numChannels; ++ch)
        samples[ch] = block.getChannelPointer (ch);

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        std::array<float, numChannels> x;
        for (size_t ch = 0; ch < numChannels; ++ch)
            x[ch] = samples[ch][i];

        for (size_t k = 0; k < count; ++k)
        {
            auto& link = links[k];
            for (size_t ch = 0; ch < numChannels; ++ch)
            {
                auto& s = link.s[ch];
                const auto y = (x[ch] * link.b0) + s[0];
                if (link.secondOrder)
                {
                    // s[0] is updated first because it needs the s[1] left by the previous sample.
                    s[0] = (x[ch] * link.b1) - (y * link.a1) + s[1];
                    s[1] = (x[ch] * link.b2) - (y * link.a2);
                }
                else
                {
                    s[0] = (x[ch] * link.b1) - (y * link.a1);
                }
                x[ch] = y;
            }
        }

        for (size_t ch = 0; ch < numChannels; ++ch)
            samples[ch][i] = x[ch];
    }

    for (size_t k = 0; k < count; ++k)
    {
        auto& section = *sections[k];
        for (size_t ch = 0; ch < numChannels; ++ch)
            section.channelStates[ch] = links[k].s[ch];
        section.snapToZero();
    }
}
