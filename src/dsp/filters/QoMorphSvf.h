#pragma once

#include "QoJuce.h"
#include "dsp/filters/QoSvfDesign.h"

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

    float getG (size_t channel) const noexcept { return core.g[channel]; }
    float getH (size_t channel) const noexcept { return core.h[channel]; }
    float getR2 (size_t channel) const noexcept { return core.R2[channel]; }
    float getSampleRate() const noexcept { return core.sampleRate; }
    float getCutoffCeiling() const noexcept { return core.cutoffCeiling; }
    float getLowPassWeight() const noexcept { return lowPassWeight; }
    float getBandPassWeight() const noexcept { return bandPassWeight; }
    float getHighPassWeight() const noexcept { return highPassWeight; }

private:
    QoSvfDesign::Core core;
    float cutoff = 1000.0f;
    float secondCutoff = 1000.0f;
    float resonance = 0.70710677f;
    float spread = 0.0f;
    float lowPassWeight = 1.0f;
    float bandPassWeight = 0.0f;
    float highPassWeight = 0.0f;
};
