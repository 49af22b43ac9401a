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

    std::array<float*, QoSvfDesign::Core::maxChannels> samples {};
    for (size_t ch = 0; ch < numChannels; ++ch)
        samples[ch] = block.getChannelPointer (ch);

    // Both channels run side by side in the lanes of one register (lanes 2 and 3 idle), so one
    // tanh serves both. Locals, so that writing the samples cannot make the compiler reload them.
    const auto lanes = [] (const std::array<float, QoSvfDesign::Core::maxChannels>& pair)
    {
        return QoFloat4 { { pair[0], pair[1], 0.0f, 0.0f } };
    };
    const auto gains = lanes (core.g), dampings = lanes (core.h), feedbacks = lanes (core.R2);
    const auto wLP = QoFloat4::broadcast (lowPassWeight), wBP = QoFloat4::broadcast (bandPassWeight),
               wHP = QoFloat4::broadcast (highPassWeight);
    auto z1 = lanes (core.s1), z2 = lanes (core.s2);
    auto* right = numChannels == 2 ? samples[1] : samples[0];

    for (size_t i = 0; numChannels > 0 && i < numSamples; ++i)
    {
        const QoFloat4 x { { samples[0][i], right[i], 0.0f, 0.0f } };
        const auto hp = dampings * (x - z1 * (gains + feedbacks) - z2);
        // Only the band-pass sum saturates; it feeds the first integrator and the low-pass.
        const auto bp = qo::qodsp::tanhFloat (hp * gains + z1);
        z1 = hp * gains + bp;
        const auto lp = bp * gains + z2;
        z2 = bp * gains + lp;
        const auto y = lp * wLP + bp * wBP + hp * wHP;
        if (numChannels == 2)
            right[i] = y[1];
        samples[0][i] = y[0];
    }

    auto a1 = z1[0], a2 = z2[0], b1 = numChannels == 2 ? z1[1] : core.s1[1], b2 = numChannels == 2 ? z2[1] : core.s2[1];
    const std::array<float*, 4> states { &a1, &a2, &b1, &b2 };
    for (auto* state : states)
        juce::dsp::util::snapToZero (*state);
    core.s1 = { a1, b1 };
    core.s2 = { a2, b2 };
}
