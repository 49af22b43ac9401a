#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** One second-order all-pass of the Hilbert pair, transposed direct form II, with its state
    for two channels. */
struct HilbertSection
{
    /** n samples of channel k (0 or 1) in place; the state stays in registers over the run. */
    void process (float* x, size_t n, size_t k) noexcept
    {
        auto s1 = z1[k], s2 = z2[k];
        for (size_t i = 0; i < n; ++i)
        {
            const auto in = x[i];
            const auto y = b0 * in + s1;
            s1 = b1 * in - a1 * y + s2;
            s2 = b2 * in - a2 * y;
            x[i] = y;
        }
        z1[k] = s1;
        z2[k] = s2;
    }

    void reset() noexcept
    {
        z1 = {};
        z2 = {};
    }

    float b0, b1, b2, a1, a2;
    std::array<float, 2> z2 {};
    std::array<float, 2> z1 {};
};

/** Splits a signal into two all-pass copies, the real and the imaginary signal, whose phases
    differ by 90° (the imaginary leading) within ±1.5° from about 90 Hz to 15 kHz at 48 kHz;
    the band scales with the rate, the coefficients do not. Both copies keep unit gain. Two
    channels of state. [audio thread, but for construction] */
class Hilbert
{
public:
    Hilbert();

    /** Writes the real copy of `io` into `real` and the imaginary copy into both `imag` and
        `io`. Copies cover the smaller of each pair of blocks' channels and samples; the filters
        run over `io`'s samples and its first two channels. The int is not read. [audio thread] */
    void processBlock (juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& real,
                       juce::dsp::AudioBlock<float>& imag, int) noexcept;

    /** Clears every section's state. [audio thread] */
    void reset() noexcept;

private:
    static constexpr int maxChannels = 2;

    /** Sections first and first + 1 over io in place, channel by channel. */
    void runChain (juce::dsp::AudioBlock<float>& io, size_t first) noexcept;

    // Sections 0 and 1 are the real chain, 2 and 3 the imaginary one.
    std::array<HilbertSection, 4> sections;
};
