#include "dsp/QoPulseMod.h"

#include <algorithm>
#include <cmath>

namespace pulsemod
{
constexpr float dcBlockerHz = 20.0f;
constexpr double minRate = 8000.0;
constexpr std::array<float, 7> stepGains { 0.001f, 0.0041f, 0.01681f, 0.068921f, 0.2825761f, 1.158562f, 4.7501026f };
constexpr size_t gainRun = 64;

/** juce::jlimit (low, high, x) to the bit, NaN included, written as the two selects that
    compile to max and min instructions instead of branches, which noise would mispredict. */
inline float clamp (float low, float high, float x) noexcept
{
    const auto raised = x < low ? low : x;
    return high < raised ? high : raised;
}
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

    // The rectifier, then the DC blocker on both channels side by side.
    for (size_t ch = 0; ch < channels; ++ch)
    {
        auto* samples = oversampled.getChannelPointer (ch);
        if (mode == 1)
            for (size_t i = 0; i < n; ++i)
                samples[i] = pulsemod::clamp (0.0f, 1.0f, samples[i]);
        else if (mode == 2)
            for (size_t i = 0; i < n; ++i)
                samples[i] = std::abs (samples[i]);
    }
    dcBlocker.processRun (oversampled);

    const auto p1 = periodMs (stepNote);
    const auto p2 = periodMs (tailNote);
    const auto advance = 1000.0f / (6.0f * p1 + p2) * samplePeriod * 0.5f;
    const auto slots = 6.0f + p2 / p1;

    // The gains of a run of samples first, then each channel scaled by them: the phase is a
    // recursion, the scaling is not. The phase wraps by its whole part only once it leaves
    // [0, 1), which a step far below one cycle makes rare.
    auto position = phase;
    const auto a = amount;
    std::array<float, pulsemod::gainRun> gains;
    for (size_t start = 0; start < n; start += pulsemod::gainRun)
    {
        const auto length = std::min (pulsemod::gainRun, n - start);
        for (size_t i = 0; i < length; ++i)
        {
            position += advance;
            if (! (position >= 0.0f && position < 1.0f))
                position -= std::floor (position);
            const auto z = juce::jlimit (0.0f, 6.0f, slots * position);
            // lround of a z in [0, 6] (halves away from zero), without the library call: the
            // difference from the whole part is exact.
            const auto whole = (int) z;
            gains[i] = stepGain (whole + (z - (float) whole >= 0.5f ? 1 : 0), a);
        }
        for (size_t ch = 0; ch < channels; ++ch)
        {
            auto* samples = oversampled.getChannelPointer (ch) + start;
            for (size_t i = 0; i < length; ++i)
                samples[i] = pulsemod::clamp (-1.0f, 1.0f, gains[i] * samples[i]);
        }
    }
    phase = position;
}
