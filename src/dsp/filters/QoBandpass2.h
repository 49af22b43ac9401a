#pragma once

#include "QoJuce.h"

#include <array>

/** Linear trapezoidal state-variable band-pass: the structure of `QoMorphSvf` without the
    saturation, giving only the band-pass output (peak gain Q at the cutoff, zero phase there).

    Both channels share one coefficient set. The owner writes `cutoff` and `resonance`, calls
    `update` once per sub-block, then runs `process` on that sub-block. Made for one or two
    channels; further channels are left untouched. All operations are [audio thread]. */
class QoBandpass2
{
public:
    QoBandpass2() = default;

    /** Stores the rate, clears both channels' states and computes the coefficients. */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Recomputes the coefficients from `cutoff` and `resonance`. */
    void update() noexcept;

    /** Band-pass filters the block in place; a bypassed context leaves it unchanged. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    float getG (size_t channel) const noexcept { return g[channel]; }
    float getH (size_t channel) const noexcept { return h[channel]; }
    float getR2 (size_t channel) const noexcept { return R2[channel]; }
    float getSampleRate() const noexcept { return sampleRate; }
    float getCutoffCeiling() const noexcept { return cutoffCeiling; }

    /** Centre frequency in Hz, written by the owner before `update`. */
    float cutoff = 1000.0f;
    /** Quality factor, written by the owner before `update`. */
    float resonance = 0.70710677f;

private:
    static constexpr size_t maxChannels = 2;

    std::array<float, maxChannels> g { 0.07135868f, 0.07135868f };
    std::array<float, maxChannels> h { 0.9041522f, 0.9041522f };
    std::array<float, maxChannels> R2 { 1.4142135f, 1.4142135f };
    std::array<float, maxChannels> s1 {};
    std::array<float, maxChannels> s2 {};
    float sampleRate = 44100.0f;
    float reciprocalRate = 1.0f / 44100.0f;
    float cutoffCeiling = 21609.0f; // min(0.49 · 44100, 22000)
};
