#include "dsp/filters/QoMorphSvf.h"

#include "dsp/QoTanh.h"
#include "dsp/filters/QoFilterLimits.h"

#include <cmath>

void QoMorphSvf::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    core.prepare (spec.sampleRate);
    update();
}

void QoMorphSvf::setCutoffReso (float cutoffHz, float q, float spreadOctaves) noexcept
{
    cutoff = cutoffHz;
    resonance = q;
    spread = spreadOctaves;
    secondCutoff = QoFilterLimits::spreadCutoff (cutoffHz, spreadOctaves, core.cutoffCeiling);
    update();
}

void QoMorphSvf::update() noexcept
{
    // Both cutoffs are held under the ceiling here too: the rate may have changed since they
    // were set, and channel 0's cutoff arrives unbounded.
    auto& g = core.g;
    auto& h = core.h;
    auto& R2 = core.R2;
    g[0] = core.integratorGain (cutoff);
    R2[0] = R2[1] = 1.0f / resonance;

    if (spread == 0.0f)
    {
        g[1] = g[0];
        h[0] = h[1] = QoSvfDesign::damping (g[0], R2[0]);
        return;
    }

    g[1] = core.integratorGain (secondCutoff);
    h[0] = QoSvfDesign::damping (g[0], R2[0]);
    h[1] = QoSvfDesign::damping (g[1], R2[1]);
}

void QoMorphSvf::setMorph (float morph) noexcept
{
    float lp = 0.0f, bp = 0.0f, hp = 0.0f;

    if (morph == 0.0f)
        lp = 1.0f;
    else if (morph < 0.5f)
    {
        lp = 1.0f - 2.0f * morph;
        bp = 2.0f * morph;
    }
    else if (morph == 0.5f)
        bp = 1.0f;
    else if (morph < 1.0f)
    {
        bp = 1.0f - 2.0f * (morph - 0.5f);
        hp = 2.0f * (morph - 0.5f);
    }
    else
        hp = 1.0f;

    lowPassWeight = juce::jlimit (0.0f, 1.0f, lp);
    bandPassWeight = juce::jlimit (0.0f, 1.0f, bp);
    highPassWeight = juce::jlimit (0.0f, 1.0f, hp);
}

void QoMorphSvf::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numChannels = std::min (block.getNumChannels(), QoSvfDesign::Core::maxChannels);
    const auto numSamples = block.getNumSamples();

    // Each channel's recursion waits on its tanh; running both channels in one loop lets the
    // two chains overlap.
    std::array<float*, QoSvfDesign::Core::maxChannels> samples {};
    for (size_t ch = 0; ch < numChannels; ++ch)
        samples[ch] = block.getChannelPointer (ch);

    // Copies, so that writing the samples cannot make the compiler reload them.
    const auto gains = core.g, dampings = core.h, feedbacks = core.R2;
    const auto wLP = lowPassWeight, wBP = bandPassWeight, wHP = highPassWeight;

    const auto step = [&] (size_t ch, float x, float& z1, float& z2) noexcept
    {
        const auto gc = gains[ch];
        const auto hp = dampings[ch] * (x - z1 * (gc + feedbacks[ch]) - z2);
        // Only the band-pass sum saturates; it feeds the first integrator and the low-pass.
        const auto bp = qo::qodsp::tanhFloat (hp * gc + z1);
        z1 = hp * gc + bp;
        const auto lp = bp * gc + z2;
        z2 = bp * gc + lp;
        return lp * wLP + bp * wBP + hp * wHP;
    };

    auto a1 = core.s1[0], a2 = core.s2[0], b1 = core.s1[1], b2 = core.s2[1];
    if (numChannels == 2)
    {
        for (size_t i = 0; i < numSamples; ++i)
        {
            samples[0][i] = step (0, samples[0][i], a1, a2);
            samples[1][i] = step (1, samples[1][i], b1, b2);
        }
    }
    else if (numChannels == 1)
    {
        for (size_t i = 0; i < numSamples; ++i)
            samples[0][i] = step (0, samples[0][i], a1, a2);
    }

    const std::array<float*, 4> states { &a1, &a2, &b1, &b2 };
    for (auto* state : states)
        juce::dsp::util::snapToZero (*state);
    core.s1 = { a1, b1 };
    core.s2 = { a2, b2 };
}
