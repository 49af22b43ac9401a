#pragma once

#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

/** The first-order high-pass and low-pass that close the lo-fi, clipper, wavefolder and
    pulse-modulator units. Each follows a 0..1 control of the unit's record, smoothed one step
    per block over trunc(0.0004 × rate) blocks, mapped exponentially onto 20..1500 Hz (high-pass)
    and 100..min(0.495 × rate, 21000) Hz (low-pass), never below 20 Hz. The low-pass at exactly 1
    is switched off with its state cleared; so is the high-pass at exactly 0 where the unit asks
    for it (elsewhere it sits at 20 Hz). Filters are first-order TPT filters (QoTptOnePole) at the host
    rate.

    prepare is [message thread]; the rest [audio thread], never allocating. */
class QoPostFilters
{
public:
    /** [message thread] */
    explicit QoPostFilters (bool highPassOffAtZero);

    /** Sizes both filters for the spec and snaps the control glides. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Clears both filters' states and snaps the glides to their targets. */
    void reset() noexcept;

    /** Takes this block's control values (record positions 0..1) and moves each glide one step. */
    void follow (float highPass, float lowPass) noexcept;

    /** Filters the block in place (its first channels, up to the prepared count). */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    /** The cutoffs in Hz and whether a filter is switched off, for inspection. */
    float getHighPassHz() const noexcept { return highPass.getCutoffFrequency(); }
    float getLowPassHz() const noexcept { return lowPass.getCutoffFrequency(); }
    bool isHighPassOff() const noexcept { return highPassOff; }
    bool isLowPassOff() const noexcept { return lowPassOff; }

private:
    using Glide = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void applyHighPass (float position) noexcept;
    void applyLowPass (float position) noexcept;

    const bool highPassCanSwitchOff;
    Glide highPassGlide { 0.1f }, lowPassGlide { 0.99f };
    float appliedHighPass = -1.0f, appliedLowPass = -1.0f;
    float lowPassTopHz = 21000.0f;
    double sampleRate = 44100.0;
    size_t channels = 0;
    bool highPassOff = false, lowPassOff = false;
    QoTptOnePole<float> highPass, lowPass;
};
