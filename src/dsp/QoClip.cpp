#include "dsp/QoClip.h"

#include <cmath>

namespace
{
/** Antiderivative of the hard clip to ±1. */
double clipIntegral (double x) noexcept
{
    if (x > 1.0)
        return x - 0.5;
    if (x < -1.0)
        return -0.5 - x;
    return 0.5 * x * x;
}
} // namespace

float QoClip::curve (int curveMode, float x) noexcept
{
    switch (curveMode)
    {
        case 1: return x / std::sqrt (1.0f + x * x);
        case 2:
        {
            const auto c = juce::jlimit (-1.0f, 1.0f, x);
            return c - c * c * c * 0.33333334f;
        }
        case 3: return 0.9f * std::sin (juce::jlimit (-3.236068f, 3.236068f, 1.570796f * x));
        default: return x;
    }
}

void QoClip::hardClip (float* samples, size_t n, float& previous) const noexcept
{
    auto p = (double) previous;
    for (size_t i = 0; i < n; ++i)
    {
        const auto x = (double) samples[i];
        // Nearly equal neighbours would divide by almost nothing: clip directly.
        samples[i] = std::abs (x - p) < 1.0e-7 ? (float) juce::jlimit (-1.0, 1.0, x)
                                                : (float) ((clipIntegral (x) - clipIntegral (p)) / (x - p));
        p = x;
    }
    previous = (float) p;
}

void QoClip::shape (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    const auto n = oversampled.getNumSamples();
    for (size_t ch = 0; ch < oversampled.getNumChannels(); ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        if (mode == 0)
            hardClip (samples, n, previousInput[ch]);
        else if (mode >= 1 && mode <= 3)
            for (size_t i = 0; i < n; ++i)
                samples[i] = curve (mode, samples[i]);
    }
}
