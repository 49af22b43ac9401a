#include "dsp/filters/QoBandpass2.h"

#include "dsp/filters/QoFilterLimits.h"
#include "dsp/filters/QoSvfDesign.h"

#include <cmath>

void QoBandpass2::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = (float) spec.sampleRate;
    const auto designRate = std::max (sampleRate, QoFilterLimits::minDesignRate);
    reciprocalRate = 1.0f / designRate;
    cutoffCeiling = QoFilterLimits::cutoffCeiling (designRate);
    s1.fill (0.0f);
    s2.fill (0.0f);
    update();
}

void QoBandpass2::update() noexcept
{
    const auto gc = QoSvfDesign::integratorGain (cutoff, cutoffCeiling, reciprocalRate);
    const auto rc = 1.0f / resonance;

    g.fill (gc);
    R2.fill (rc);
    h.fill (QoSvfDesign::damping (gc, rc));
}

void QoBandpass2::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numChannels = std::min (block.getNumChannels(), maxChannels);
    const auto numSamples = block.getNumSamples();

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = block.getChannelPointer (ch);
        const auto gc = g[ch], hc = h[ch], rc = R2[ch];
        auto z1 = s1[ch], z2 = s2[ch];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto hp = hc * (samples[i] - z1 * (gc + rc) - z2);
            const auto bp = hp * gc + z1;
            z1 = hp * gc + bp;
            const auto lp = bp * gc + z2;
            z2 = bp * gc + lp;
            samples[i] = bp;
        }

        s1[ch] = z1;
        s2[ch] = z2;
    }
}
