/*
 * Delays a block of samples in place through a delay line and, after gating ends, keeps feeding
 * silence until the delayed rest has come out. `samplesOwed` carries that state between blocks:
 * gated blocks refill it to the full delay, later ones count it down.
 */
#include "engine/fx/QoGateCopyDelay.h"

#include <algorithm>

QoGateCopyDelay::QoGateCopyDelay (int maximumDelayInSamples)
    : maximumDelay (std::max (0, maximumDelayInSamples)), line (maximumDelay)
{
}

void QoGateCopyDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    line.prepare (spec);
    channels = spec.numChannels;
    line.setDelay ((float) delay);
    reset();
}

void QoGateCopyDelay::reset() noexcept
{
    line.reset();
    samplesOwed = 0;
}

void QoGateCopyDelay::setDelay (int samples) noexcept
{
    delay = juce::jlimit (0, maximumDelay, samples);
    line.setDelay ((float) delay);
}

bool QoGateCopyDelay::process (juce::dsp::AudioBlock<float> copy, bool gated) noexcept
{
    const auto n = (int) copy.getNumSamples();
    if (gated)
    {
        // Nothing owed: the road starts afresh, and what the line held before is stale.
        if (samplesOwed == 0 && delay > 0)
            line.reset();
        samplesOwed = delay;
    }
    else if (samplesOwed > 0)
    {
        copy.clear();
        // With a delay of 100 and blocks of 64, the count goes 100, 36, 0: two blocks return true,
        // the third returns false.
        samplesOwed = std::max (0, samplesOwed - n);
    }
    else
        return false;

    if (delay > 0)
        for (size_t ch = 0; ch < std::min (copy.getNumChannels(), channels); ++ch)
        {
            auto* samples = copy.getChannelPointer (ch);
            for (int i = 0; i < n; ++i)
            {
                line.pushSample ((int) ch, samples[i]);
                samples[i] = line.popSample ((int) ch);
            }
        }
    return true;
}
