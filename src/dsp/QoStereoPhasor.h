#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

/** One- or two-channel phase ramp with a smoothed start offset and a smoothed offset of the
    second channel, four samples per vector step while the rate is steady. Owners set the fields
    directly; their prepare sets the rate fields, the ramp lengths (`increment` over `rampTime`,
    both offsets over 0.01 s), restarts the phase and snaps the smoothers. */
class QoStereoPhasor
{
public:
    using SmoothedFloat = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    QoStereoPhasor() = default;

    /** Writes numSamples phases into channel 0 of block and, when the block has exactly two
        channels, the offset phases into channel 1 (never past the block's end). [audio thread] */
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    /** The set-up an owner's prepare performs: the rate fields for ownerRate (held at 1000 Hz or
        more), the ramp lengths (`increment` over `rampTime`, both offsets over 0.01 s), the beat
        length at `bpm`, a restart and the prepared flag. [message thread] */
    void setUp (double ownerRate) noexcept;

    /** Phase 0, lanes 0 and every smoother at its target. [audio thread] */
    void restart() noexcept;

    bool isSynced = false;             // owner's tempo-sync flag; not read here
    bool isPrepared = false;           // set by the owner's prepare; not read here
    SmoothedFloat increment;           // phase increment per sample
    SmoothedFloat stereoOffset;        // offset of channel 1 against channel 0, in cycles
    SmoothedFloat phaseOffsetSmoothed; // offset of both channels, in cycles
    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float samplesPerBeat = 22050.0f;
    float bpm = 120.0f;
    float phase = 0.0f;
    float phaseOffset = 0.0f;       // owner's unsmoothed start offset; not read here
    float stereoOffsetValue = 0.0f; // owner's unsmoothed stereo offset; not read here
    float rampTime = 0.0003f;       // seconds; the owner's ramp time of `increment`
    QoFloat4 lanePhase;
    QoFloat4 laneStep;
};
