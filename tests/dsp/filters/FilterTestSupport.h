#pragma once

#include "QoJuce.h"
#include "support/SineFit.h"
#include "support/SvfAnalytic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

/** Measurement and analytic-response helpers for the filter-core tests. */
namespace filtertest
{
inline double phaseDegrees (Complex h) { return std::arg (h) * 180.0 / pi; }

/** Runs a block in place; the block holds every channel of one piece of the signal. */
using BlockProcessor = std::function<void (juce::dsp::AudioBlock<float>&)>;

/** Where and how long a steady-state sine measurement runs. */
struct SineRun
{
    double sampleRate = 44100.0;
    double amplitude = 1.0e-3;
    size_t numChannels = 2;
    size_t blockSize = 64;
    double settleSeconds = 0.5;
    double measureSeconds = 0.5;
};

/** Feeds the same sine to every channel, lets the filter settle and fits a·sin + b·cos + c to
    each channel's output by least squares. Returns the complex gain per channel: the magnitude
    relative to the input and the phase of the output against the input. */
inline std::vector<Complex> measureSine (const BlockProcessor& process, double frequency, const SineRun& run = {})
{
    const auto settle = (size_t) (run.settleSeconds * run.sampleRate);
    const auto total = settle + (size_t) (run.measureSeconds * run.sampleRate);
    const auto omega = 2.0 * pi * frequency / run.sampleRate;

    juce::AudioBuffer<float> buffer ((int) run.numChannels, (int) run.blockSize);
    std::vector<SineFit> fits (run.numChannels);

    for (size_t start = 0; start < total; start += run.blockSize)
    {
        const auto length = std::min (run.blockSize, total - start);
        for (size_t ch = 0; ch < run.numChannels; ++ch)
            for (size_t i = 0; i < length; ++i)
                buffer.setSample ((int) ch, (int) i, (float) (run.amplitude * std::sin (omega * (double) (start + i))));

        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), run.numChannels, length);
        process (block);

        for (size_t i = 0; i < length; ++i)
        {
            const auto n = start + i;
            if (n < settle)
                continue;

            const auto s = std::sin (omega * (double) n), c = std::cos (omega * (double) n);
            for (size_t ch = 0; ch < run.numChannels; ++ch)
                fits[ch].add (s, c, (double) block.getSample ((int) ch, (int) i));
        }
    }

    std::vector<Complex> gains;
    for (const auto& fit : fits)
        gains.push_back (fit.gain (run.amplitude));
    return gains;
}

/** The lower and upper -3 dB frequencies (relative to the peak) of the bilinear band-pass. */
inline std::pair<double, double> bandEdges (double centre, double q, double sampleRate)
{
    const auto half = 1.0 / (2.0 * q);
    const auto root = std::sqrt (1.0 + half * half);
    const auto warp = std::tan (pi * centre / sampleRate);
    const auto toHz = [&] (double w) { return sampleRate / pi * std::atan (w * warp); };
    return { toHz (root - half), toHz (root + half) };
}

/** Frequency response of a biquad with a0 = 1 at frequency f. */
inline Complex biquadResponse (double b0, double b1, double b2, double a1, double a2, double f, double sampleRate)
{
    const auto z1 = std::polar (1.0, -2.0 * pi * f / sampleRate);
    const auto z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

/** Expects the measured gain to match the expected one within a relative magnitude and an
    absolute phase tolerance. */
inline ::testing::AssertionResult gainMatches (Complex measured, Complex expected, double relTolerance = 2.0e-3,
                                               double phaseToleranceDegrees = 0.2)
{
    const auto magError = std::abs (std::abs (measured) / std::abs (expected) - 1.0);
    auto phaseError = std::abs (phaseDegrees (measured) - phaseDegrees (expected));
    phaseError = std::min (phaseError, 360.0 - phaseError);

    if (magError <= relTolerance && phaseError <= phaseToleranceDegrees)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure()
        << "measured " << toDb (std::abs (measured)) << " dB at " << phaseDegrees (measured) << " deg, expected "
        << toDb (std::abs (expected)) << " dB at " << phaseDegrees (expected) << " deg";
}

/** A buffer of deterministic noise in [-amplitude, amplitude]. */
inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

/** Largest absolute sample of the buffer, or infinity when any sample is not finite. */
inline float peakOrInfinity (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto v = buffer.getSample (ch, i);
            if (! std::isfinite (v))
                return std::numeric_limits<float>::infinity();
            peak = std::max (peak, std::abs (v));
        }
    return peak;
}

inline juce::dsp::ProcessSpec makeSpec (double sampleRate, juce::uint32 blockSize = 64, juce::uint32 channels = 2)
{
    return { sampleRate, blockSize, channels };
}
} // namespace filtertest
