/*
 * Derives a gain curve from a source block and multiplies a wet block by it. pushSourceSamples()
 * works in place in one mono buffer, which holds in turn the summed input, its envelope, the
 * scaled depth and the finished gain. applyGain() then reads that buffer, so push each block
 * before applying it: after a reset the curve is all zeros and would mute the wet signal.
 */
#include "dsp/QoDucker_Engine.h"

#include "dsp/QoVectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float ln124 = 4.8202815f;
constexpr float minReleaseMs = 20.1f;
constexpr float releaseSpanMs = 1479.9f;
} // namespace

QoDucker_Engine::QoDucker_Engine()
{
    envelope.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::RMS);
    depthCurve.initialise ([] (float x) { return std::pow (x, 1.3f); }, 0.0f, 1.0f, 128);
}

void QoDucker_Engine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    envelope.prepare ({ spec.sampleRate, spec.maximumBlockSize, 1 });
    envelope.setAttackTime (attackMs);
    // Replaces any release set earlier, so call setReleaseControl() after prepare().
    releaseMs = preparedReleaseMs;
    envelope.setReleaseTime (releaseMs);
    sideChain.setSize (1, (int) std::max (1u, spec.maximumBlockSize));
    reset();
}

void QoDucker_Engine::reset()
{
    envelope.reset();
    sideChain.clear();
}

void QoDucker_Engine::setAmount (float amount) noexcept
{
    // Amount 0.5 gives a depth of about 4.06, so the wet signal is muted from an envelope of about
    // 0.246 upwards.
    depth = maxDepth * depthCurve.processSample (amount);
}

void QoDucker_Engine::setReleaseControl (float release) noexcept
{
    // The exponential equals 124^release; a release of 0.5 gives about 142 ms.
    releaseMs = minReleaseMs + releaseSpanMs * (std::exp (release * ln124) - 1.0f) / 123.0f;
    envelope.setReleaseTime (releaseMs);
}

void QoDucker_Engine::pushSourceSamples (juce::dsp::AudioBlock<const float> source) noexcept
{
    const auto n = (int) std::min (source.getNumSamples(), (size_t) sideChain.getNumSamples());
    if (n <= 0 || source.getNumChannels() == 0)
        return;

    auto* gain = sideChain.getWritePointer (0);
    if (source.getNumChannels() == 2)
    {
        qoVec::vadd (source.getChannelPointer (0), source.getChannelPointer (1), gain, n);
        qoVec::vsmul (gain, stereoSumGain, gain, n);
    }
    else
    {
        juce::FloatVectorOperations::copy (gain, source.getChannelPointer (0), n);
    }
    qoVec::vabs (gain, gain, n);

    for (int i = 0; i < n; ++i)
        gain[i] = envelope.processSample (0, gain[i]);

    // With depth 4, an envelope of 0.1 becomes 0.4 and leaves a gain of 0.6; from 0.25 upwards the
    // gain is 0.
    qoVec::vsmul (gain, depth, gain, n);
    // A negative level (a negative depth) leaves the wet signal whole.
    for (int i = 0; i < n; ++i)
        gain[i] = gain[i] < 0.0f ? 1.0f : 1.0f - std::min (gain[i], 1.0f);
}

void QoDucker_Engine::applyGain (juce::dsp::AudioBlock<float> wet) const noexcept
{
    const auto n = (int) std::min (wet.getNumSamples(), (size_t) sideChain.getNumSamples());
    for (size_t ch = 0; ch < wet.getNumChannels(); ++ch)
        qoVec::vmul (wet.getChannelPointer (ch), getGain(), wet.getChannelPointer (ch), n);
}
