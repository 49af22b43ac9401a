#pragma once

#include "dsp/QoOversampledStage.h"
#include "dsp/filters/QoTptOnePole.h"

#include <array>

/** A rhythmic pulse modulator at twice the host rate: an optional rectifier (`mode` 0 none,
    1 half-wave: held to [0, 1], 2 full-wave: magnitude), a 20 Hz DC blocker, then a gain that
    climbs in seven steps of 4.1× (12.26 dB) from A · 0.001 to A · 0.001 · 4.1⁶ once per pulse
    cycle, and a clip to ±1.

    The notes (0..1, MIDI note 127 x) give the step period P1 (`stepNote`) and the tail P2
    (`tailNote`) in milliseconds; a cycle lasts 6 P1 + P2: step 0 for half a slot, steps 1 to 5
    one slot of P1 each, step 6 for half a slot plus the tail. The owner writes mode, notes and
    `amount` (A) before each process(). */
class QoPulseMod : public QoOversampledStage
{
public:
    QoPulseMod();

    int mode = 0;
    float stepNote = 0.0f;
    float tailNote = 0.0f;
    float amount = 0.0f;

    /** The period in milliseconds of the note 127 x. [any thread] */
    float periodMs (float note) const noexcept { return periodTable.processSample (note); }

    /** The gain of step k (0..6) at amount A: A · 0.001 · 4.1^k. [any thread] */
    static float stepGain (int k, float a) noexcept;

    /** The position in the pulse cycle, 0..1. [audio thread] */
    float getPhase() const noexcept { return phase; }

protected:
    void prepareStage (const juce::dsp::ProcessSpec& spec) override;
    void resetStage() noexcept override { phase = 0.0f; }
    void shape (juce::dsp::AudioBlock<float> oversampled) noexcept override;

private:
    static constexpr int numSteps = 7;

    float samplePeriod = 1.0f / 44100.0f;
    float phase = 0.0f;
    QoTptOnePole<float> dcBlocker;
    juce::dsp::LookupTableTransform<float> periodTable;
};
