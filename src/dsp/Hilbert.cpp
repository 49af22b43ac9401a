#include "dsp/Hilbert.h"

#include <algorithm>

namespace
{
/** A section whose numerator is its denominator reversed (b0 = a2, b1 = a1, b2 = 1): an
    all-pass. */
HilbertSection allPass (float a2, float a1) { return { a2, a1, 1.0f, a1, a2 }; }

/** dest = source over the channels and samples both blocks hold. */
void copyCommon (juce::dsp::AudioBlock<float>& dest, const juce::dsp::AudioBlock<float>& source) noexcept
{
    const auto channels = std::min (dest.getNumChannels(), source.getNumChannels());
    const auto samples = std::min (dest.getNumSamples(), source.getNumSamples());
    if (channels > 0 && samples > 0)
        dest.getSubsetChannelBlock (0, channels).getSubBlock (0, samples)
            .copyFrom (source.getSubsetChannelBlock (0, channels).getSubBlock (0, samples));
}
} // namespace

Hilbert::Hilbert()
    : sections { allPass (0.94657f, -1.94632f), allPass (0.06338f, -0.83774f),
                 allPass (-0.260502f, 0.02569f), allPass (0.870686f, -1.8685f) }
{
}

void Hilbert::reset() noexcept
{
    for (auto& section : sections)
        section.reset();
}

void Hilbert::runChain (juce::dsp::AudioBlock<float>& io, size_t first) noexcept
{
    const auto channels = std::min (io.getNumChannels(), (size_t) maxChannels);
    const auto n = io.getNumSamples();
    for (size_t ch = 0; ch < channels; ++ch)
    {
        auto* x = io.getChannelPointer (ch);
        for (size_t s = first; s < first + 2; ++s)
            sections[s].process (x, n, ch);
    }
}

void Hilbert::processBlock (juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& real,
                            juce::dsp::AudioBlock<float>& imag, int) noexcept
{
    copyCommon (imag, io);
    runChain (io, 0);
    copyCommon (real, io);
    copyCommon (io, imag);
    runChain (io, 2);
    copyCommon (imag, io);
}
