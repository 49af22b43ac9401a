#pragma once

#include <juce_dsp/juce_dsp.h>

namespace qoLfo
{
/** Turns every channel of a block of phases (0..1) into LFO values through a shape table, then
    scales each sample position of all channels by one step of the depth ramp, which the
    channels share. [audio thread] */
inline void shapeAndScale (juce::dsp::AudioBlock<float> block, const juce::dsp::LookupTableTransform<float>& shape,
                           juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& depth) noexcept
{
    const auto channels = block.getNumChannels();
    const auto n = block.getNumSamples();

    for (size_t c = 0; c < channels; ++c)
    {
        auto* p = block.getChannelPointer (c);
        for (size_t i = 0; i < n; ++i)
            p[i] = shape.processSample (p[i]);
    }

    for (size_t i = 0; i < n; ++i)
    {
        const auto d = depth.getNextValue();
        for (size_t c = 0; c < channels; ++c)
            block.getChannelPointer (c)[i] *= d;
    }
}
} // namespace qoLfo
