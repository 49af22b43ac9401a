#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

/** One stage of the Hilbert pair: a second-order all-pass of the real chain and one of the
    imaginary chain, each for two channels, as the four lanes (real left, real right, imaginary
    left, imaginary right) of one register; transposed direct form II. Each lane does the
    scalar section's arithmetic in its order, so the four recursions run side by side. */
struct HilbertStage
{
    QoFloat4 process (const QoFloat4& in) noexcept
    {
        const auto y = b0 * in + s1;
        s1 = b1 * in - a1 * y + s2;
        s2 = b2 * in - a2 * y;
        return y;
    }

    QoFloat4 b0, b1, b2, a1, a2;
    QoFloat4 s1, s2;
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
        `io`, over the samples and the first two channels all three blocks hold. The int is not
        read. [audio thread] */
    void processBlock (juce::dsp::AudioBlock<float>& io, juce::dsp::AudioBlock<float>& real,
                       juce::dsp::AudioBlock<float>& imag, int) noexcept;

    /** Clears every section's state. [audio thread] */
    void reset() noexcept;

private:
    static constexpr size_t maxChannels = 2;

    // Each chain is two all-pass sections in series: the first sections of both chains in
    // one stage, the second ones in the other.
    HilbertStage first, second;
};
