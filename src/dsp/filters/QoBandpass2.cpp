/*
 * Runs a linear two-integrator filter over up to two channels in place and keeps its band-pass
 * output. `update` turns `cutoff` and `resonance` into one gain set copied to both channels;
 * `process` only reads those gains, so a new cutoff is heard after the next `update`. The
 * integrator states live in `core` and carry on from block to block.
 */
#include "dsp/filters/QoBandpass2.h"

#include "dsp/QoSampleRoad.h"

#include <cmath>

void QoBandpass2::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    core.prepare (spec.sampleRate);
    update();
}

void QoBandpass2::update() noexcept
{
    const auto gc = core.integratorGain (cutoff);
    // Needs a non-zero resonance: a Q of 10 gives 0.1, the default about 1.414.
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

    // Each channel's coefficients travel with its state, and the two channels run side by side.
    struct Lane
    {
        float g, h, feedback, z1, z2;
    };
    std::array<Lane, QoSvfDesign::Core::maxChannels> lanes {};
    for (size_t ch = 0; ch < numChannels; ++ch)
        lanes[ch] = { core.g[ch], core.h[ch], core.g[ch] + core.R2[ch], core.s1[ch], core.s2[ch] };

    auto io = block.getSubsetChannelBlock (0, numChannels);
    qoSampleRoad::runWithStates (io, io, lanes.data(), [] (Lane& l, float x) noexcept
    {
        const auto hp = l.h * (x - l.z1 * l.feedback - l.z2);
        const auto bp = hp * l.g + l.z1;
        l.z1 = hp * l.g + bp;
        const auto lp = bp * l.g + l.z2;
        l.z2 = bp * l.g + lp;
        return bp;
    });

    // Without this write-back the next block would start from stale states.
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        core.s1[ch] = lanes[ch].z1;
        core.s2[ch] = lanes[ch].z2;
    }
}
