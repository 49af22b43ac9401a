#pragma once

#include "QoJuce.h"
#include "dsp/filters/QoSvfDesign.h"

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

    float getG (size_t channel) const noexcept { return core.g[channel]; }
    float getH (size_t channel) const noexcept { return core.h[channel]; }
    float getR2 (size_t channel) const noexcept { return core.R2[channel]; }
    float getSampleRate() const noexcept { return core.sampleRate; }
    float getCutoffCeiling() const noexcept { return core.cutoffCeiling; }

    /** Centre frequency in Hz, written by the owner before `update`. */
    float cutoff = 1000.0f;
    /** Quality factor, written by the owner before `update`. */
    float resonance = 0.70710677f;

private:
    QoSvfDesign::Core core;
};
