#include "dsp/filters/QoBandpass2.h"

#include <cmath>

void QoBandpass2::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    core.prepare (spec.sampleRate);
    update();
}

void QoBandpass2::update() noexcept
{
    const auto gc = core.integratorGain (cutoff);
    const auto rc = 1.0f / resonance;

    core.g.fill (gc);
    core.R2.fill (rc);
    core.h.fill (QoSvfDesign::damping (gc, rc));
}

void QoBandpass2::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numChannels = std::min (block.getNumChannels(), QoSvfDesign::Core::maxChannels);
    const auto numSamples = block.getNumSamples();

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = block.getChannelPointer (ch);
        const auto gc = core.g[ch], hc = core.h[ch], rc = core.R2[ch];
        auto z1 = core.s1[ch], z2 = core.s2[ch];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto hp = hc * (samples[i] - z1 * (gc + rc) - z2);
            const auto bp = hp * gc + z1;
            z1 = hp * gc + bp;
            const auto lp = bp * gc + z2;
            z2 = bp * gc + lp;
            samples[i] = bp;
        }

        core.s1[ch] = z1;
        core.s2[ch] = z2;
    }
}
