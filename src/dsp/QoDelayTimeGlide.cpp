#include "dsp/QoDelayTimeGlide.h"

#include <algorithm>
#include <cmath>

void QoDelayTimeGlide::prepare (double sampleRate)
{
    const auto gain = std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate);
    g = gain / (1.0 + gain);
    reset();
}

void QoDelayTimeGlide::reset() noexcept
{
    states.fill (0.0);
}

void QoDelayTimeGlide::snap (int channel, float time) noexcept
{
    if (juce::isPositiveAndBelow (channel, numChannels))
        states[(size_t) channel] = (double) time;
}

bool QoDelayTimeGlide::restsOver (double state, const float* times, int numSamples) const noexcept
{
    if (numSamples <= 0)
        return false;

    // Counted without an early exit, so that the comparisons run four at a time.
    const auto first = times[0];
    int differing = 0;
    for (int i = 1; i < numSamples; ++i)
        differing += times[i] != first ? 1 : 0;
    if (differing != 0)
        return false;

    auto next = state;
    step (next, (double) times[0]);
    return next == state;
}

void QoDelayTimeGlide::process (int channel, float* times, int numSamples) noexcept
{
    if (! juce::isPositiveAndBelow (channel, numChannels))
        return;

    auto& state = states[(size_t) channel];
    // A state at rest glides every sample to itself: the steps are skipped, their result kept.
    if (restsOver (state, times, numSamples))
    {
        std::fill (times, times + numSamples, (float) state);
        return;
    }

    auto s = state;
    for (int i = 0; i < numSamples; ++i)
        times[i] = (float) step (s, (double) times[i]);
    state = s;
}

void QoDelayTimeGlide::process (float* left, float* right, int numSamples) noexcept
{
    if (restsOver (states[0], left, numSamples) || restsOver (states[1], right, numSamples))
    {
        process (0, left, numSamples);
        process (1, right, numSamples);
        return;
    }

    // The two recursions side by side, so that they overlap.
    auto sL = states[0], sR = states[1];
    for (int i = 0; i < numSamples; ++i)
    {
        const auto xL = (double) left[i], xR = (double) right[i];
        left[i] = (float) step (sL, xL);
        right[i] = (float) step (sR, xR);
    }
    states = { sL, sR };
}
