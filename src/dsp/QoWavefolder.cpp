#include "dsp/QoWavefolder.h"

#include <cmath>

namespace wavefolder
{
constexpr double glideSeconds = 0.05;
constexpr double minRate = 8000.0;
constexpr float inputScale = -0.9671f;
constexpr float boundedLimit = 1.25f;
} // namespace wavefolder

QoWavefolder::QoWavefolder()
    : foldTable ([] (float x) { return std::pow (x, 1.3f); }, 0.0f, 1.0f, 128)
{
}

void QoWavefolder::prepareStage (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = std::max (spec.sampleRate, wavefolder::minRate);
    for (auto& g : folds)
        g.reset ((int) std::floor (rate * wavefolder::glideSeconds));
}

void QoWavefolder::resetStage() noexcept
{
    for (auto& g : folds)
        g.setCurrentAndTargetValue (g.getTargetValue());
}

void QoWavefolder::setFold (float foldGain) noexcept
{
    for (auto& g : folds)
        g.setTargetValue (foldGain);
}

float QoWavefolder::fold (float x, float g) noexcept
{
    auto v = juce::jlimit (-wavefolder::boundedLimit, wavefolder::boundedLimit, wavefolder::inputScale * g * x);
    for (int pass = 0; pass < 3; ++pass)
    {
        const auto u = 2.0f * v;
        v = u - 2.0f * (1.5f * u - 0.5f * u * std::abs (u));
    }
    return v;
}

void QoWavefolder::shape (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    const auto n = oversampled.getNumSamples();
    for (size_t ch = 0; ch < oversampled.getNumChannels(); ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        auto& g = folds[ch];
        inGroupsOfFour (n, [&] (size_t start, size_t length)
        {
            const auto gain = g.getNextValue();
            for (auto i = start; i < start + length; ++i)
                samples[i] = fold (samples[i], gain);
        });
    }
}
