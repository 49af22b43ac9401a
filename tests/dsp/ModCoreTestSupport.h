#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <vector>

/** Running the modulation cores on long signals, and the analytic responses their filters and
    delays are checked against. */
namespace modtest
{
using Complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

/** Runs a core on one or two channels in place, in blocks of blockSize. */
template <typename Core>
void run (Core& core, std::vector<float>& left, std::vector<float>& right, int blockSize = 512, int channels = 2)
{
    const auto length = (int) left.size();
    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = std::min (blockSize, length - start);
        float* data[] = { left.data() + start, right.data() + start };
        juce::dsp::AudioBlock<float> block (data, (size_t) channels, (size_t) n);
        core.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

/** Prepares a core for stereo blocks of up to maxBlock samples. */
template <typename Core>
void prepare (Core& core, double rate, int maxBlock = 512)
{
    core.prepare ({ rate, (juce::uint32) maxBlock, 2 });
}

/** z^−d at frequency f: a delay of d samples. */
inline Complex delay (double samples, double f, double rate) { return std::polar (1.0, -2.0 * pi * f * samples / rate); }

/** The first-order TPT designs: the analogue one-pole through the bilinear transform
    prewarped at the cutoff. */
inline Complex tptLowPass (double f, double cutoff, double rate)
{
    const Complex s (0.0, std::tan (pi * f / rate) / std::tan (pi * cutoff / rate));
    return 1.0 / (1.0 + s);
}

inline Complex tptHighPass (double f, double cutoff, double rate)
{
    const Complex s (0.0, std::tan (pi * f / rate) / std::tan (pi * cutoff / rate));
    return s / (1.0 + s);
}

inline Complex tptAllPass (double f, double cutoff, double rate)
{
    return tptLowPass (f, cutoff, rate) * 2.0 - 1.0;
}

/** The frequencies of the dips of |response| between lowHz and highHz, found on a 0.05 Hz grid. */
template <typename Response>
std::vector<double> analyticDips (Response&& response, double lowHz, double highHz)
{
    std::vector<double> dips;
    const double step = 0.05;
    auto previous = std::abs (response (lowHz - step)), current = std::abs (response (lowHz));
    for (double f = lowHz; f <= highHz; f += step)
    {
        const auto next = std::abs (response (f + step));
        if (current < previous && current <= next)
            dips.push_back (f);
        previous = current;
        current = next;
    }
    return dips;
}

/** A sine of amplitude 1. */
inline std::vector<float> sine (int length, double hz, double rate, float amplitude = 1.0f)
{
    std::vector<float> s ((size_t) length);
    for (int i = 0; i < length; ++i)
        s[(size_t) i] = amplitude * (float) std::sin (2.0 * pi * hz * i / rate);
    return s;
}

/** The delay a slowly varying delay line gives a sine of probeHz, in seconds, one value per
    period of the probe (rate / probeHz must be a whole number of samples): the output's phase
    against the input's by complex demodulation over each period, less the phase the filters in
    the path add at the probe (filterPhase, radians), unwrapped from a first value in
    [0, one period). */
inline std::vector<double> delayTrack (const std::vector<float>& input, const std::vector<float>& output, double probeHz,
                                       double rate, double filterPhase = 0.0)
{
    const auto period = (int) std::lround (rate / probeHz);
    const auto w = 2.0 * pi * probeHz / rate;
    const auto periodSeconds = 1.0 / probeHz;
    std::vector<double> track;

    for (size_t start = 0; start + (size_t) period <= std::min (input.size(), output.size()); start += (size_t) period)
    {
        Complex in, out;
        for (int i = 0; i < period; ++i)
        {
            const auto turn = std::polar (1.0, -w * i);
            in += (double) input[start + (size_t) i] * turn;
            out += (double) output[start + (size_t) i] * turn;
        }
        auto seconds = -(std::arg (out / in) - filterPhase) / (2.0 * pi * probeHz);
        if (track.empty())
            seconds -= periodSeconds * std::floor (seconds / periodSeconds);
        else
            seconds -= periodSeconds * std::round ((seconds - track.back()) / periodSeconds);
        track.push_back (seconds);
    }
    return track;
}

/** Positions of the maxima of a track that lie in its upper half and stand above every value
    within `radius` places on both sides. */
inline std::vector<size_t> peaksOf (const std::vector<double>& track, size_t radius)
{
    std::vector<size_t> peaks;
    if (track.empty())
        return peaks;

    const auto [low, high] = std::minmax_element (track.begin(), track.end());
    const auto middle = 0.5 * (*low + *high);
    for (size_t i = radius; i + radius < track.size(); ++i)
    {
        bool highest = track[i] > middle;
        for (size_t j = i - radius; j <= i + radius && highest; ++j)
            highest = j == i || track[j] < track[i];
        if (highest)
            peaks.push_back (i);
    }
    return peaks;
}

/** The phases an LFO writes from a restart when its increment glides from 0 to hz / rate over
    rampSteps samples (a linear ramp reaching its target on its last step): phase n is the
    phase after sample n. */
inline std::vector<double> glidingPhases (int length, double hz, double rate, int rampSteps)
{
    std::vector<double> phases ((size_t) length);
    const auto increment = hz / rate;
    double phase = 0.0;
    for (int n = 0; n < length; ++n)
    {
        phase += n < rampSteps ? increment * (n + 1) / rampSteps : increment;
        phases[(size_t) n] = phase - std::floor (phase);
    }
    return phases;
}

/** The phaser's response at a small level, where tanh (g · v) is g · v: N all-pass stages at
    breakHz inside a loop that feeds g times their output back one sample later, mixed with the
    dry signal at wet proportion m: H = √(1 − m) + √m · A / (1 + g · z⁻¹ · A), A = all-pass^N. */
inline Complex phaserResponse (double f, double breakHz, int stages, double loopGain, double mix, double rate)
{
    Complex a = 1.0;
    for (int s = 0; s < stages; ++s)
        a *= tptAllPass (f, breakHz, rate);
    const auto wet = a / (1.0 + loopGain * delay (1.0, f, rate) * a);
    return std::sqrt (1.0 - mix) + std::sqrt (mix) * wet;
}

/** The phaser's break frequency at sweep position u: evenly on a log scale from 100 Hz to the
    top of the sweep. */
inline double phaserBreakAt (double u, double top) { return 100.0 * std::pow (top / 100.0, u); }

/** Noise in both channels, the same for every call with the same seed. */
inline void fillNoise (std::vector<float>& left, std::vector<float>& right, int seed)
{
    juce::Random random (seed);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = random.nextFloat() - 0.5f;
        right[i] = random.nextFloat() - 0.5f;
    }
}

/** FNV-1a over the bits of both channels: equal exactly when every sample is, so a rewritten
    inner loop can be held to the output the earlier code gave. */
inline std::uint64_t fingerprint (const std::vector<float>& left, const std::vector<float>& right)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto* channel : { &left, &right })
        for (const auto x : *channel)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &x, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    return hash;
}
/** The fingerprint of a prepared core's output for 20000 samples of noise from a seed, run on
    one or two channels in blocks of blockSize. */
template <typename Core>
std::uint64_t fingerprintOfNoise (Core& core, int seed, int channels, int blockSize)
{
    std::vector<float> left (20000), right (20000);
    fillNoise (left, right, seed);
    run (core, left, right, blockSize, channels);
    return fingerprint (left, right);
}
} // namespace modtest
