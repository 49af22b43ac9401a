/*
 * Runs a high-pass and then a low-pass over a block in place, with cutoffs that move once per
 * block. follow steps both glides and hands a position to applyHighPass or applyLowPass only when
 * it has changed; these set the cutoff or switch the filter off, and process then runs whichever
 * filters are on. So follow belongs before process in each block, and prepare before both, since
 * it sets the sample rate, the channel count and the low-pass limit that they use.
 */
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
    // Interpolates between the logarithms, so equal control steps are equal frequency ratios:
    // position 0.5 between 20 and 1500 Hz gives their geometric mean, about 173 Hz.
    const auto lnLow = std::log (lowHz);
    return std::max (std::exp (lnLow + (std::log (highHz) - lnLow) * position), minHz);
}
} // namespace postfilters

QoPostFilters::QoPostFilters (bool highPassOffAtZero) : highPassCanSwitchOff (highPassOffAtZero)
{
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
}

void QoPostFilters::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    channels = spec.numChannels;
    lowPassTopHz = (float) std::min (postfilters::topFraction * sampleRate, (double) postfilters::lowPassHighHz);
    highPass.prepare (spec);
    lowPass.prepare (spec);

    // The glides count blocks, not samples, because follow takes one step per call: 48000 Hz gives
    // trunc(19.2) = 19 steps.
    const auto steps = (int) (postfilters::glideSeconds * sampleRate);
    highPassGlide.reset (steps);
    lowPassGlide.reset (steps);
    reset();
}

void QoPostFilters::reset() noexcept
{
    highPassGlide.setCurrentAndTargetValue (highPassGlide.getTargetValue());
    lowPassGlide.setCurrentAndTargetValue (lowPassGlide.getTargetValue());
    highPass.reset();
    lowPass.reset();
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
        // Clearing here lets the filter start from silence when it is switched on again, not from
        // an old state.
        highPass.reset();
        return;
    }
    const auto hz = postfilters::mapHz (position, postfilters::highPassLowHz, postfilters::highPassHighHz);
    highPass.setCutoffFrequency (std::min (hz, (float) (postfilters::topFraction * sampleRate)));
}

void QoPostFilters::applyLowPass (float position) noexcept
{
    appliedLowPass = position;
    lowPassOff = position == 1.0f;
    if (lowPassOff)
    {
        lowPass.reset();
        return;
    }
    lowPass.setCutoffFrequency (postfilters::mapHz (position, postfilters::lowPassLowHz, lowPassTopHz));
}

void QoPostFilters::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // A block with more channels than were prepared keeps the extra ones unfiltered.
    const auto n = std::min (block.getNumChannels(), channels);
    if (n == 0)
        return;
    auto filtered = block.getSubsetChannelBlock (0, n);
    const juce::dsp::ProcessContextReplacing<float> context (filtered);
    if (! highPassOff && ! lowPassOff)
        highPass.processThen (lowPass, context);
    else if (! highPassOff)
        highPass.process (context);
    else if (! lowPassOff)
        lowPass.process (context);
}
