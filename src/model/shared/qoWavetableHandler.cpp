#include "model/shared/qoWavetableHandler.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace lfoWaveforms
{
using Waveform = float (*) (float);

// Summed constant term first: 0.46f + 0.04f rounds to exactly 0.5f, so the ends come out at
// exactly 0 and the peak at exactly 1.
float bell (float p)
{
    const auto y = 0.46f + 0.04f * std::cos (12.566371f * p) - 0.5f * std::cos (6.2831855f * p);
    return juce::jlimit (0.0f, 1.0f, y);
}

float triangle (float p)
{
    const auto t = 2.0f * p;
    return t <= 1.0f ? t : 2.0f - t;
}

float rampUp (float p) { return p; }

// 3.482202253184496 is 2^1.8, so both halves meet at (0.5, 0.5).
float sCurve (float p)
{
    const auto x = (double) p;
    constexpr double scale = 3.482202253184496;
    return (float) (x < 0.5 ? scale * std::pow (x, 2.8) : 1.0 - scale * std::pow (1.0 - x, 2.8));
}

float zigZag (float p)
{
    if (p < 0.35f)
        return 1.85714f * p;
    if (p < 0.65f)
        return 1.0f - p;
    return 1.85714f * p - 0.85714f;
}

float square (float p) { return p > 0.5f ? 1.0f : 0.0f; }

float threeSteps (float p)
{
    if (p <= 0.333333f)
        return 0.0f;
    return p <= 0.666666f ? 0.5f : 1.0f;
}

float fourSteps (float p)
{
    if (p <= 0.25f)
        return 0.0f;
    if (p <= 0.5f)
        return 0.333333f;
    return p <= 0.75f ? 0.666666f : 1.0f;
}

constexpr Waveform waveforms[qoWavetableHandler::numWaveforms] = { bell, triangle, rampUp, sCurve, zigZag, square, threeSteps, fourSteps };
} // namespace lfoWaveforms

std::function<float (float)> qoWavetableHandler::getWavetableFunc (int index)
{
    return lfoWaveforms::waveforms[juce::jlimit (0, numWaveforms - 1, index)];
}
