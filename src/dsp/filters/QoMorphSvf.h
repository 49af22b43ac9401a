#pragma once

#include "QoJuce.h"

#include <array>

/** Trapezoidal (topology-preserving) state-variable filter with a tanh-saturated band-pass
    state, a stereo spread that moves channel 1's cutoff by octaves, and an output that morphs
    from low-pass through band-pass to high-pass.

    Made for one or two channels; further channels of a block are left untouched. The owner
    sets cutoff, Q and spread once per sub-block, then runs `process` on that sub-block.
    All operations are [audio thread]. */
class QoMorphSvf
{
public:
    QoMorphSvf() = default;

    /** Stores the rate, clears both channels' states and recomputes the coefficients. */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Sets cutoff (Hz), Q and the spread of channel 1 (signed octaves), then calls `update`. */
    void setCutoffReso (float cutoffHz, float q, float spreadOctaves) noexcept;

    /** Recomputes the per-channel coefficients from cutoff, second cutoff, Q and spread. */
    void update() noexcept;

    /** Sets the output weights from a morph position: 0 low-pass, 0.5 band-pass, 1 high-pass,
        crossfading linearly in between. */
    void setMorph (float morph) noexcept;

    /** Filters the block in place; a bypassed context leaves it unchanged. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    float getG (size_t channel) const noexcept { return g[channel]; }
    float getH (size_t channel) const noexcept { return h[channel]; }
    float getR2 (size_t channel) const noexcept { return R2[channel]; }
    float getSampleRate() const noexcept { return sampleRate; }
    float getCutoffCeiling() const noexcept { return cutoffCeiling; }
    float getLowPassWeight() const noexcept { return lowPassWeight; }
    float getBandPassWeight() const noexcept { return bandPassWeight; }
    float getHighPassWeight() const noexcept { return highPassWeight; }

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
    float cutoff = 1000.0f;
    float secondCutoff = 1000.0f;
    float resonance = 0.70710677f;
    float spread = 0.0f;
    float lowPassWeight = 1.0f;
    float bandPassWeight = 0.0f;
    float highPassWeight = 0.0f;
};
