#include "engine/fx/units/QoPostFilters.h"

#include <cmath>

namespace postfilters
{
constexpr float highPassLowHz = 20.0f;
constexpr float highPassHighHz = 1500.0f;
constexpr float lowPassLowHz = 100.0f;
constexpr float lowPassHighHz = 21000.0f;
constexpr float minHz = 20.0f;
constexpr double topFraction = 0.495;
constexpr double glideSeconds = 0.0004;

float mapHz (float position, float lowHz, float highHz) noexcept
{
    const auto lnLow = std::log (lowHz);
    return std::max (std::exp (lnLow + (std::log (highHz) - lnLow) * position), minHz);
}
} // namespace postfilters

QoPostFilters::QoPostFilters (bool highPassOffAtZero) : highPassCanSwitchOff (highPassOffAtZero)
{
}

void QoPostFilters::Section::design (float cutoffHz, double rate) noexcept
{
    jassert (juce::isPositiveAndBelow (cutoffHz, rate * 0.5));
    hz = cutoffHz;
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * hz / rate);
    G = g / (1 + g);
}

void QoPostFilters::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    channels = spec.numChannels;
    lowPassTopHz = (float) std::min (postfilters::topFraction * sampleRate, (double) postfilters::lowPassHighHz);
    highPass.states.assign (channels, 0.0f);
    lowPass.states.assign (channels, 0.0f);

    const auto steps = (int) (postfilters::glideSeconds * sampleRate);
    highPassGlide.reset (steps);
    lowPassGlide.reset (steps);
    reset();
}

void QoPostFilters::reset() noexcept
{
    highPassGlide.setCurrentAndTargetValue (highPassGlide.getTargetValue());
    lowPassGlide.setCurrentAndTargetValue (lowPassGlide.getTargetValue());
    highPass.clear();
    lowPass.clear();
    // The cutoffs follow the glides from here on, whatever they were designed for before.
    applyHighPass (highPassGlide.getCurrentValue());
    applyLowPass (lowPassGlide.getCurrentValue());
}

void QoPostFilters::follow (float highPassPosition, float lowPassPosition) noexcept
{
    const auto step = [] (Glide& glide, float target)
    {
        glide.setTargetValue (target);
        return glide.isSmoothing() ? glide.getNextValue() : glide.getCurrentValue();
    };
    if (const auto position = step (highPassGlide, highPassPosition); position != appliedHighPass)
        applyHighPass (position);
    if (const auto position = step (lowPassGlide, lowPassPosition); position != appliedLowPass)
        applyLowPass (position);
}

void QoPostFilters::applyHighPass (float position) noexcept
{
    appliedHighPass = position;
    highPassOff = highPassCanSwitchOff && position == 0.0f;
    if (highPassOff)
    {
        highPass.clear();
        return;
    }
    const auto hz = postfilters::mapHz (position, postfilters::highPassLowHz, postfilters::highPassHighHz);
    highPass.design (std::min (hz, (float) (postfilters::topFraction * sampleRate)), sampleRate);
}

void QoPostFilters::applyLowPass (float position) noexcept
{
    appliedLowPass = position;
    lowPassOff = position == 1.0f;
    if (lowPassOff)
    {
        lowPass.clear();
        return;
    }
    lowPass.design (postfilters::mapHz (position, postfilters::lowPassLowHz, lowPassTopHz), sampleRate);
}

template <bool withHighPass, bool withLowPass>
void QoPostFilters::run (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto step = [] (float g, float& s, float x) noexcept
    {
        const auto v = g * (x - s);
        const auto y = v + s;
        s = y + v;
        return y;
    };
    const auto filter = [&step, gh = highPass.G, gl = lowPass.G] (float& sh, float& sl, float x) noexcept
    {
        if constexpr (withHighPass)
            x = x - step (gh, sh, x);
        if constexpr (withLowPass)
            x = step (gl, sl, x);
        return x;
    };

    // The states in registers for the run, two channels side by side.
    const auto n = block.getNumSamples();
    const auto numChannels = block.getNumChannels();
    size_t ch = 0;
    for (; ch + 1 < numChannels; ch += 2)
    {
        auto* a = block.getChannelPointer (ch);
        auto* b = block.getChannelPointer (ch + 1);
        auto ha = highPass.states[ch], hb = highPass.states[ch + 1];
        auto la = lowPass.states[ch], lb = lowPass.states[ch + 1];
        for (size_t i = 0; i < n; ++i)
        {
            const auto ya = filter (ha, la, a[i]);
            const auto yb = filter (hb, lb, b[i]);
            a[i] = ya;
            b[i] = yb;
        }
        highPass.states[ch] = ha;
        highPass.states[ch + 1] = hb;
        lowPass.states[ch] = la;
        lowPass.states[ch + 1] = lb;
    }
    if (ch < numChannels)
    {
        auto* a = block.getChannelPointer (ch);
        auto h = highPass.states[ch], l = lowPass.states[ch];
        for (size_t i = 0; i < n; ++i)
            a[i] = filter (h, l, a[i]);
        highPass.states[ch] = h;
        lowPass.states[ch] = l;
    }

   #if JUCE_DSP_ENABLE_SNAP_TO_ZERO
    // As the framework's filters do after each block.
    for (auto* section : { &highPass, &lowPass })
        for (auto& s : section->states)
            juce::dsp::util::snapToZero (s);
   #endif
}

void QoPostFilters::process (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = std::min (block.getNumChannels(), channels);
    if (n == 0)
        return;
    const auto filtered = block.getSubsetChannelBlock (0, n);
    if (! highPassOff && ! lowPassOff)
        run<true, true> (filtered);
    else if (! highPassOff)
        run<true, false> (filtered);
    else if (! lowPassOff)
        run<false, true> (filtered);
}
