#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

/** The 2x oversampler of the oversampled filters (the SVF and dual filter types, the ladder
    unit): JUCE's half-band polyphase IIR, not at maximum quality, without integer latency.

    The audio is always oversampled twice; at host rates of 192 kHz and above only the rate the
    owners compute their glides for stays at the host rate (rateFactor). */
namespace QoOversampler2x
{
/** The factor of the owners' working rate: 2 below 192 kHz, 1 from there. [any thread] */
inline int rateFactor (double hostRate) noexcept { return hostRate < 192000.0 ? 2 : 1; }

/** A new oversampler for the spec's channels (at least one), ready for its maximum block size.
    Allocates. [message thread] */
inline std::unique_ptr<juce::dsp::Oversampling<float>> make (const juce::dsp::ProcessSpec& spec)
{
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        std::max<size_t> (1, spec.numChannels), 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    oversampler->initProcessing (spec.maximumBlockSize);
    return oversampler;
}

/** Its latency in host samples, truncated toward zero; 0 without one. [any thread] */
inline int latency (const juce::dsp::Oversampling<float>* oversampler) noexcept
{
    return oversampler != nullptr ? (int) oversampler->getLatencyInSamples() : 0;
}
} // namespace QoOversampler2x
