#pragma once

#include "engine/fx/FxRackTestSupport.h"
#include "support/SineFit.h"

#include <cmath>
#include <random>
#include <vector>

/** Measurements of the EQ and filter units at any host rate. */
namespace eqtest
{
constexpr double rates[] = { 44100.0, 48000.0, 96000.0 };
constexpr int blockSize = 256;

inline double toDb (double magnitude) { return 20.0 * std::log10 (magnitude); }

/** Runs a unit over a stereo signal of n samples made by make(i) in blocks, in place; returns
    the left output. */
template <typename Make>
std::vector<float> runSignal (QoFxEngineBase& unit, int n, Make&& make)
{
    fxracktest::StereoSignal signal (n);
    for (int i = 0; i < n; ++i)
        signal.left[(size_t) i] = signal.right[(size_t) i] = make (i);
    fxracktest::runInBlocks (unit, signal, blockSize);
    return signal.left;
}

/** The unit's gain in dB at hz: a sine run for `settleSeconds`, then fitted over 40 cycles (at
    least 0.1 s). */
inline double gainDb (QoFxEngineBase& unit, double rate, double hz, double settleSeconds = 0.1)
{
    const auto w = juce::MathConstants<double>::twoPi * hz / rate;
    const auto settle = (int) (settleSeconds * rate);
    const auto measure = (int) std::max (0.1 * rate, 40.0 * rate / hz);
    const auto out = runSignal (unit, settle + measure, [w] (int i) { return (float) (0.5 * std::sin (w * i)); });

    filtertest::SineFit fit;
    for (int i = settle; i < settle + measure; ++i)
        fit.add (std::sin (w * i), std::cos (w * i), out[(size_t) i]);
    return toDb (std::abs (fit.gain (0.5)));
}

/** Largest difference between a unit's output and its input on white noise. */
inline float noiseDeviation (QoFxEngineBase& unit, int n)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    std::vector<float> input ((size_t) n);
    for (auto& x : input)
        x = noise (random);
    const auto out = runSignal (unit, n, [&input] (int i) { return input[(size_t) i]; });
    float deviation = 0.0f;
    for (int i = 0; i < n; ++i)
        deviation = std::max (deviation, std::abs (out[(size_t) i] - input[(size_t) i]));
    return deviation;
}
} // namespace eqtest
