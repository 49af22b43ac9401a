#include "dsp/QoDelayTimeGlide.h"

void QoDelayTimeGlide::prepare (double sampleRate)
{
    for (auto& filter : filters)
    {
        filter.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
        filter.prepare ({ sampleRate, 1, 1 });
        filter.setCutoffFrequency (cutoffHz);
    }
}

void QoDelayTimeGlide::reset() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}

void QoDelayTimeGlide::snap (int channel, float time) noexcept
{
    if (juce::isPositiveAndBelow (channel, numChannels))
        filters[(size_t) channel].reset ((double) time);
}

void QoDelayTimeGlide::process (int channel, float* times, int numSamples) noexcept
{
    if (! juce::isPositiveAndBelow (channel, numChannels))
        return;

    auto& filter = filters[(size_t) channel];
    for (int i = 0; i < numSamples; ++i)
        times[i] = (float) filter.processSample (0, (double) times[i]);
}
