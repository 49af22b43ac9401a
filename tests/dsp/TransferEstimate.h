#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>
#include <vector>

namespace qotest
{
/** The transfer function of a system measured from its input and output, as an analyser does
    it: H = Σ conj (X) · Y / Σ |X|² over segments of 2^order samples. With white noise at the
    input it shows the system's response at every frequency at once, comb notches and all.

    Two ways to cut the segments: `welch` takes half-overlapping Hann-windowed segments of any
    noise (for systems that move while measured); `periodic` takes back-to-back whole segments,
    for noise that repeats with a period of one segment (periodicNoise), where a settled
    time-invariant system's output repeats too and each segment gives H exactly at every bin. */
class TransferEstimate
{
public:
    using Complex = std::complex<double>;

    enum class Segments
    {
        welch,
        periodic
    };

    /** Measures from sample `from` on (to skip a start-up). */
    TransferEstimate (const std::vector<float>& input, const std::vector<float>& output, double sampleRateToUse,
                      int order = 14, int from = 0, Segments segments = Segments::welch)
        : sampleRate (sampleRateToUse), size (1 << order), response ((size_t) size / 2 + 1)
    {
        juce::dsp::FFT fft (order);
        std::vector<float> x ((size_t) size * 2), y ((size_t) size * 2);
        std::vector<double> window ((size_t) size, 1.0);
        if (segments == Segments::welch)
            for (int i = 0; i < size; ++i)
                window[(size_t) i] = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / size);
        const auto hop = segments == Segments::welch ? size / 2 : size;

        std::vector<Complex> cross (response.size());
        std::vector<double> power (response.size());
        const auto length = (int) std::min (input.size(), output.size());

        for (int start = from; start + size <= length; start += hop)
        {
            std::fill (x.begin(), x.end(), 0.0f);
            std::fill (y.begin(), y.end(), 0.0f);
            for (int i = 0; i < size; ++i)
            {
                x[(size_t) i] = (float) (window[(size_t) i] * input[(size_t) (start + i)]);
                y[(size_t) i] = (float) (window[(size_t) i] * output[(size_t) (start + i)]);
            }
            fft.performRealOnlyForwardTransform (x.data(), true);
            fft.performRealOnlyForwardTransform (y.data(), true);

            for (size_t k = 0; k < response.size(); ++k)
            {
                const Complex X (x[2 * k], x[2 * k + 1]), Y (y[2 * k], y[2 * k + 1]);
                cross[k] += std::conj (X) * Y;
                power[k] += std::norm (X);
            }
        }

        for (size_t k = 0; k < response.size(); ++k)
            response[k] = power[k] > 0.0 ? cross[k] / power[k] : Complex {};
    }

    /** |H| at the bin nearest to hz. */
    double magnitude (double hz) const { return std::abs (response[bin (hz)]); }

    /** The frequency of the deepest dip of |H| within hz ± halfWidth, refined between bins by a
        parabola through |H|² at the dip and its neighbours (near a dip |H|² is a parabola in
        frequency). */
    double dipNear (double hz, double halfWidth) const
    {
        const auto first = std::max<size_t> (1, bin (hz - halfWidth));
        const auto last = std::min (response.size() - 2, bin (hz + halfWidth));
        auto deepest = first;
        for (auto k = first; k <= last; ++k)
            if (std::abs (response[k]) < std::abs (response[deepest]))
                deepest = k;

        const auto a = std::norm (response[deepest - 1]), b = std::norm (response[deepest]), c = std::norm (response[deepest + 1]);
        const auto curvature = a - 2.0 * b + c;
        const auto shift = curvature > 0.0 ? 0.5 * (a - c) / curvature : 0.0;
        return ((double) deepest + shift) * sampleRate / size;
    }

    /** Largest |H| within [lowHz, highHz]. */
    double peakIn (double lowHz, double highHz) const
    {
        double peak = 0.0;
        for (auto k = bin (lowHz); k <= bin (highHz); ++k)
            peak = std::max (peak, std::abs (response[k]));
        return peak;
    }

private:
    size_t bin (double hz) const
    {
        const auto k = (long) std::lround (hz * size / sampleRate);
        return (size_t) juce::jlimit (0L, (long) response.size() - 1, k);
    }

    double sampleRate;
    int size;
    std::vector<Complex> response;
};

/** White noise of `period` samples repeated `repeats` times, for periodic measurements. */
inline std::vector<float> periodicNoise (int period, int repeats, float amplitude, juce::int64 seed = 1)
{
    juce::Random random (seed);
    std::vector<float> noise ((size_t) (period * repeats));
    for (int i = 0; i < period; ++i)
        noise[(size_t) i] = amplitude * (2.0f * random.nextFloat() - 1.0f);
    for (size_t i = (size_t) period; i < noise.size(); ++i)
        noise[i] = noise[i - (size_t) period];
    return noise;
}

/** Reproducible white noise in ±amplitude. */
inline std::vector<float> whiteNoise (int length, float amplitude, juce::int64 seed = 1)
{
    juce::Random random (seed);
    std::vector<float> noise ((size_t) length);
    for (auto& s : noise)
        s = amplitude * (2.0f * random.nextFloat() - 1.0f);
    return noise;
}
} // namespace qotest
