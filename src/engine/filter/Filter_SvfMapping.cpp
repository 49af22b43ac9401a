/*
 * Maps control positions to cutoff in Hz, resonance and Q, and holds the smoothed controls a
 * state-variable filter steps through its sub-blocks. The owner sets targets, then glide() and the
 * ramps move towards them. setRampLengths() changes how long the ramps take and leaves the cutoff
 * glide alone.
 */
#include "engine/filter/Filter_SvfMapping.h"

#include "engine/filter/Filter_EngineBase.h"

#include <cmath>

namespace Filter_SvfMapping
{
constexpr float bottomHz = 20.0f;
constexpr size_t numCutoffPoints = 256;

float span (double hostRate) noexcept
{
    return juce::jlimit (8000.0f, 22000.0f, (float) hostRate * 0.5f);
}

void initialiseCutoffTable (juce::dsp::LookupTableTransform<float>& table, double hostRate)
{
    const auto logLow = std::log (bottomHz);
    const auto logSpan = std::log (span (hostRate)) - logLow;
    table.initialise ([logLow, logSpan] (float x) { return std::exp (x * logSpan + logLow); }, 0.0f, 1.0f, numCutoffPoints);
}

float resonanceCurve (float x, float p, float q) noexcept
{
    // x must not be negative: std::pow with a fractional exponent then gives NaN, which jlimit
    // passes on.
    return juce::jlimit (0.0f, maxReso, 3.0f * std::pow (x, p) - 2.0f * std::pow (x, q));
}

float qFor (float r) noexcept
{
    return (float) (1.0 / std::sqrt (2.0 * (1.0 - (double) r)));
}

void Controls::setRampLengths (double hostRate) noexcept
{
    morph.reset (Filter_EngineBase::rampSteps (hostRate, 0.0005));
    drive.reset (Filter_EngineBase::rampSteps (hostRate, 0.0005));
    reso.reset (Filter_EngineBase::rampSteps (hostRate, 0.0001));
    offset.reset (Filter_EngineBase::rampSteps (hostRate, 0.0015625));
}

void Controls::restart() noexcept
{
    cutoffTarget = 1.0f;
    smoothedCutoff = 0.0f;
    lastCutoffPos = 0.0f;
    morph.setCurrentAndTargetValue (0.0f);
    reso.setCurrentAndTargetValue (0.0f);
    drive.setCurrentAndTargetValue (0.0f);
    offset.setCurrentAndTargetValue (0.5f);
}

float Controls::glide (float coefficient) noexcept
{
    // With a coefficient of 0.25 and a target of 1, a glide from 0 goes to 0.25, then 0.4375,
    // nearing the target without passing it.
    smoothedCutoff += (cutoffTarget - smoothedCutoff) * coefficient;
    lastCutoffPos = juce::jlimit (minCutoffPos, 1.0f, smoothedCutoff);
    return lastCutoffPos;
}
} // namespace Filter_SvfMapping
