#include "dsp/QoLfoDelaySweep.h"

#include <algorithm>
#include <cmath>

void QoLfoDelaySweep::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (sampleRate / 1000.0);
    phasor.setUp (sampleRate);
    lfo.setSize (2, (int) spec.maximumBlockSize);
    lfo.clear();
}

void QoLfoDelaySweep::reset (double baseRampSeconds, double depthRampSeconds) noexcept
{
    phasor.restart();
    for (auto& base : baseDelayMs)
        base.reset ((int) std::floor (sampleRate * baseRampSeconds));
    depth.reset ((int) std::floor (sampleRate * depthRampSeconds));
}

void QoLfoDelaySweep::setRate (float hz) noexcept
{
    phasor.increment.setTargetValue (std::abs (hz) * phasor.inverseSampleRate);
}

juce::dsp::AudioBlock<float> QoLfoDelaySweep::delayTimes (const Table& shape, float widthMs, size_t numChannels,
                                                          size_t numSamples) noexcept
{
    auto times = juce::dsp::AudioBlock<float> (lfo).getSubsetChannelBlock (0, std::min<size_t> (numChannels, 2))
                     .getSubBlock (0, std::min (numSamples, (size_t) lfo.getNumSamples()));
    const auto channels = times.getNumChannels();
    const auto n = (int) times.getNumSamples();

    phasor.process (times, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* p = times.getChannelPointer (c);
        for (int i = 0; i < n; ++i)
            p[i] = shape.processSample (p[i]);
    }

    for (int i = 0; i < n; ++i)
    {
        const auto d = depth.getNextValue();
        for (size_t c = 0; c < channels; ++c)
            times.getChannelPointer (c)[i] *= d;
    }

    for (size_t c = 0; c < channels; ++c)
    {
        auto* p = times.getChannelPointer (c);
        auto& base = baseDelayMs[c];
        for (int i = 0; i < n; ++i)
            p[i] = std::max (widthMs * p[i] + base.getNextValue(), 1.0f) * samplesPerMs;
    }

    return times;
}
