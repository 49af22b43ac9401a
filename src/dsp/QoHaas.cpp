/*
 * Runs each channel through its own delay line while a slow low-pass moves the delay towards its
 * target. prepare() sizes the lines and the smoother, and process() hands the channels one by one
 * to processChannel(). That picks a fixed-delay or a gliding loop for the whole block.
 */
#include "dsp/QoHaas.h"

#include <algorithm>
#include <cmath>

QoHaas::QoHaas()
{
    delaySmoother.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    delaySmoother.setCutoffFrequency (0.13);
}

void QoHaas::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const juce::dsp::ProcessSpec mono { spec.sampleRate, spec.maximumBlockSize, 1 };
    for (auto& line : lines)
    {
        line.prepare (mono);
        line.setMaximumDelayInSamples (std::max ((int) (0.05 * spec.sampleRate), 3));
    }
    delaySmoother.prepare (spec);
}

void QoHaas::reset()
{
    delaySmoother.reset();
}

void QoHaas::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    // The prepared channel count is a bound too, since the smoother is prepared for that many
    // channels.
    const auto numChannels = std::min ({ (int) block.getNumChannels(), (int) spec.numChannels, maxChannels });
    for (int c = 0; c < numChannels; ++c)
        processChannel (c, block.getChannelPointer ((size_t) c), (int) block.getNumSamples());
}

void QoHaas::processChannel (int channel, float* samples, int numSamples) noexcept
{
    auto& line = lines[(size_t) channel];
    const auto target = (double) delaySamples[(size_t) channel];
    const auto maxDelay = (double) line.getMaximumDelayInSamples();
    auto y = delaySmoother.processSample (channel, target);

    // For a target of 1764 samples, a smoothed 1763.95 is close enough to run the block at exactly
    // 1764; the smoother then steps once per block, not per sample.
    if (std::abs (y - target) <= 0.1)
    {
        line.setDelay ((float) juce::jlimit (0.0, maxDelay, target));
        for (int i = 0; i < numSamples; ++i)
        {
            line.pushSample (0, samples[i]);
            samples[i] = line.popSample (0);
        }
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        line.pushSample (0, samples[i]);
        line.setDelay ((float) juce::jlimit (0.0, maxDelay, y));
        samples[i] = line.popSample (0);
        y = delaySmoother.processSample (channel, target);
    }
}
