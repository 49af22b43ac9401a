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
        if (mode == 1)
            for (size_t i = 0; i < n; ++i)
                samples[i] = juce::jlimit (0.0f, 1.0f, samples[i]);
        else if (mode == 2)
            for (size_t i = 0; i < n; ++i)
                samples[i] = std::abs (samples[i]);
        dcBlocker.processSamples ((int) ch, samples, (int) n);
    }

    const auto p1 = periodMs (stepNote);
    const auto p2 = periodMs (tailNote);
    const auto advance = 1000.0f / (6.0f * p1 + p2) * samplePeriod * 0.5f;
    const auto slots = 6.0f + p2 / p1;

    // The phase and the channel pointers in locals: the samples' stores could alias members.
    auto position = phase;
    const auto a = amount;
    float* samples[maxChannels] {};
    for (size_t ch = 0; ch < channels; ++ch)
        samples[ch] = oversampled.getChannelPointer (ch);

    for (size_t i = 0; i < n; ++i)
    {
        position += advance;
        position -= std::floor (position);
        const auto z = juce::jlimit (0.0f, 6.0f, slots * position);
        // lround of a z in [0, 6] (halves away from zero), without the library call: the
        // difference from the whole part is exact.
        const auto whole = (int) z;
        const auto g = stepGain (whole + (z - (float) whole >= 0.5f ? 1 : 0), a);
        for (size_t ch = 0; ch < channels; ++ch)
            samples[ch][i] = juce::jlimit (-1.0f, 1.0f, g * samples[ch][i]);
    }
    phase = position;
}
