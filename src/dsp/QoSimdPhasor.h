#pragma once

#include "dsp/QoFloat4.h"

#include <juce_dsp/juce_dsp.h>

/** One-channel phase ramp with a phase offset and a one-shot mode, four samples per vector
    step while the rate is steady. Owners set the fields directly: in their prepare the tempo
    fields and the ramp length of `increment` (and clear `oneShotDone`), every block the
    increment target, and `phase` = 0 to restart. */
class QoSimdPhasor
{
public:
    using SmoothedFloat = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** The value at which a one-shot run stops. */
    static constexpr float oneShotEnd = 0.9999f;

    QoSimdPhasor() = default;

    /** Writes numSamples phases into channel 0 of block from its start sample (never past the
        block's end). [audio thread] */
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    /** The set-up an owner's prepare performs: the rate fields for ownerRate (held at 1000 Hz or
        more), a ramp of `increment` over incrementRampSeconds, the beat length at `bpm`, a
        restart and the prepared flag. [message thread] */
    void setUp (double ownerRate, float incrementRampSeconds) noexcept;

    /** Phase 0, lanes 0, the increment at its target and the one-shot end cleared.
        [audio thread] */
    void restart() noexcept;

    bool isSynced = false;    // owner's tempo-sync flag; not read here
    bool isPrepared = false;  // set by the owner's prepare; not read here
    bool oneShot = false;     // stop at oneShotEnd instead of wrapping
    bool oneShotDone = false; // raised when a one-shot run reaches its end; the owner clears it
    SmoothedFloat increment;  // phase increment per sample
    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float samplesPerBeat = 22050.0f;
    float bpm = 120.0f;
    float phase = 0.0f;       // running phase, 0..1 between calls
    float phaseOffset = 0.0f; // added to the output
    QoFloat4 lanePhase;       // the last vector written
    QoFloat4 laneStep;        // (1, 2, 3, 4) × increment of the last steady call
    QoFloat4 oneShotLimit = QoFloat4::broadcast (oneShotEnd);

private:
    void writeOneShot (float* out, int numSamples) noexcept;
    void writeOneShotRamping (float* out, int numSamples) noexcept;
};
