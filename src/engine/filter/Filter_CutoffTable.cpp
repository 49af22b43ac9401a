/*
 * Maps a cutoff position to an exponential frequency curve held in a table, so equal steps in
 * position give equal frequency ratios.
 */
#include "engine/filter/Filter_CutoffTable.h"

#include <cmath>

namespace Filter_CutoffTable
{
constexpr float bottomHz = 20.0f;
constexpr size_t numPoints = 256;

float span (double hostRate) noexcept
{
    return juce::jlimit (8000.0f, 22000.0f, (float) hostRate * 0.5f);
}

void initialise (juce::dsp::LookupTableTransform<float>& table, double hostRate)
{
    const auto logLow = std::log (bottomHz);
    const auto logSpan = std::log (span (hostRate)) - logLow;
    // With F = 22000, x = 0.5 gives about 663 Hz.
    table.initialise ([logLow, logSpan] (float x) { return std::exp (x * logSpan + logLow); }, 0.0f, 1.0f, numPoints);
}
} // namespace Filter_CutoffTable
