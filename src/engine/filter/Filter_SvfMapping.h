#pragma once

#include <juce_dsp/juce_dsp.h>

/** How the section's state-variable filters (the SVF type and the dual filter) map their
    cutoff and resonance positions. */
namespace Filter_SvfMapping
{
/** The lowest cutoff position a glide is read at. */
inline constexpr float minCutoffPos = 0.00001f;
/** The highest resonance r the cores take, where Q is about 158. */
inline constexpr float maxReso = 0.99998f;

/** F: the top of the cutoff mapping at a host rate, clamp (rate / 2, 8 kHz, 22 kHz). [any thread] */
float span (double hostRate) noexcept;

/** Fills a 256-point table of position x to 20 · (F / 20)^x Hz for a host rate. Allocates.
    [message thread] */
void initialiseCutoffTable (juce::dsp::LookupTableTransform<float>& table, double hostRate);

/** The resonance r of a position x: 3x^p − 2x^q held to [0, maxReso]. [any thread] */
float resonanceCurve (float x, float p, float q) noexcept;

/** The core's Q at a resonance r: 1 / √(2 (1 − r)), in double precision. [any thread] */
float qFor (float r) noexcept;

/** The controls such a filter moves smoothly: the cutoff glide and the ramps of morph,
    resonance, drive and right-channel offset, each stepped once per sub-block. [audio thread] */
struct Controls
{
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** Ramp lengths in sub-blocks from the host rate; every ramp jumps to its target. */
    void setRampLengths (double hostRate) noexcept;

    /** As a new filter starts: the cutoff glides up from the bottom, the ramps start from their
        initial values. */
    void restart() noexcept;

    /** Moves the smoothed cutoff towards its target by the coefficient's share, for one
        sub-block; returns the position it stands at, held to [minCutoffPos, 1]. */
    float glide (float coefficient) noexcept;

    float cutoffTarget = 1.0f;
    float smoothedCutoff = 0.0f;
    float lastCutoffPos = 0.0f;
    Ramp morph { 0.0f }, reso { 0.0f }, drive { 0.0f }, offset { 0.5f };
};
} // namespace Filter_SvfMapping
