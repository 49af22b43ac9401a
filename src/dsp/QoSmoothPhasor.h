#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

/** One-channel phase ramp without offset or one-shot mode, four samples per vector step while
    the rate is steady. Owners set `increment` (target and ramp length) and restart with
    `phase` = 0. */
class QoSmoothPhasor
{
public:
    using SmoothedFloat = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    QoSmoothPhasor() = default;

    /** Writes numSamples phases into channel 0 of block from its start sample (never past the
        block's end). [audio thread] */
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    SmoothedFloat increment; // phase increment per sample
    float phase = 0.0f;
    QoFloat4 lanePhase;
    QoFloat4 laneStep;
};
