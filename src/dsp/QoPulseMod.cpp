#include "dsp/QoPulseMod.h"

#include <cmath>

namespace pulsemod
{
constexpr float dcBlockerHz = 20.0f;
constexpr double minRate = 8000.0;
constexpr std::array<float, 7> stepGains { 0.001f, 0.0041f, 0.01681f, 0.068921f, 0.2825761f, 1.158562f, 4.7501026f };
} // namespace pulsemod

QoPulseMod::QoPulseMod()
    : periodTable ([] (float x) { return 1000.0f / (440.0f * std::exp2 ((127.0f * x - 69.0f) / 12.0f)); }, 0.0f, 1.0f, 256)
{
    dcBlocker.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
}

float QoPulseMod::stepGain (int k, float a) noexcept
{
    return a * pulsemod::stepGains[(size_t) juce::jlimit (0, numSteps - 1, k)];
}

void QoPulseMod::prepareStage (const juce::dsp::ProcessSpec& spec)
{
    samplePeriod = spec.sampleRate <= pulsemod::minRate ? 0.000125f : (float) (1.0 / spec.sampleRate);
    // The blocker runs on the oversampled signal, so it is designed at that rate.
    dcBlocker.prepare ({ 2.0 * spec.sampleRate, 2 * spec.maximumBlockSize, (juce::uint32) maxChannels });
    dcBlocker.setCutoffFrequency (pulsemod::dcBlockerHz);
}

void QoPulseMod::shape (juce::dsp::AudioBlock<float> oversampled) noexcept
{
    const auto n = oversampled.getNumSamples();
    const auto channels = oversampled.getNumChannels();

    for (size_t ch = 0; ch < channels; ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        for (size_t i = 0; i < n; ++i)
        {
            auto x = samples[i];
            if (mode == 1)
                x = juce::jlimit (0.0f, 1.0f, x);
            else if (mode == 2)
                x = std::abs (x);
            samples[i] = dcBlocker.processSample ((int) ch, x);
        }
    }

    const auto p1 = periodMs (stepNote);
    const auto p2 = periodMs (tailNote);
    const auto advance = 1000.0f / (6.0f * p1 + p2) * samplePeriod * 0.5f;
    const auto slots = 6.0f + p2 / p1;

    for (size_t i = 0; i < n; ++i)
    {
        phase += advance;
        phase -= std::floor (phase);
        const auto z = juce::jlimit (0.0f, 6.0f, slots * phase);
        const auto g = stepGain ((int) std::lround (z), amount);
        for (size_t ch = 0; ch < channels; ++ch)
        {
            auto& s = oversampled.getChannelPointer (ch)[i];
            s = juce::jlimit (-1.0f, 1.0f, g * s);
        }
    }
}
