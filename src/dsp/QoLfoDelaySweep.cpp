/*
 * Turns LFO phases into per-sample delay times for up to two channels. delayTimes() works in place
 * on one buffer: the phasor fills it with phases, the shape table and depth ramp turn these into a
 * swing, and the base delay is added before conversion to samples. prepare() must come before
 * reset(), whose ramp lengths depend on the stored rate.
 */
#include "dsp/QoLfoDelaySweep.h"

#include <algorithm>
#include <cmath>

void QoLfoDelaySweep::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = (float) (sampleRate / 1000.0);
    phasor.prepare (sampleRate);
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

void QoLfoDelaySweep::setStereoOffset (float cycles) noexcept
{
    phasor.stereoOffsetValue = cycles;
    phasor.stereoOffset.setTargetValue (cycles);
}

juce::dsp::AudioBlock<float> QoLfoDelaySweep::delayTimes (const Table& shape, float widthMs, size_t numChannels,
                                                          size_t numSamples) noexcept
{
    // A view of the member buffer, valid until the next call overwrites it; a request beyond the
    // prepared size returns a shorter block.
    auto times = juce::dsp::AudioBlock<float> (lfo).getSubsetChannelBlock (0, std::min<size_t> (numChannels, 2))
                     .getSubBlock (0, std::min (numSamples, (size_t) lfo.getNumSamples()));
    const auto channels = times.getNumChannels();
    const auto n = (int) times.getNumSamples();

    phasor.process (times, n);
    qoLfo::shapeAndScale (times, shape, depth);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* p = times.getChannelPointer (c);
        auto& base = baseDelayMs[c];
        // A steady base delay gives every sample the same sum, which lets the loop run in lanes.
        if (base.isSmoothing())
            for (int i = 0; i < n; ++i)
                p[i] = std::max (widthMs * p[i] + base.getNextValue(), 1.0f) * samplesPerMs;
        else
            qoLfo::toDelayTimes (p, (size_t) n, widthMs, base.getTargetValue(), samplesPerMs);
    }

    return times;
}
