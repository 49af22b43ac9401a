#pragma once

#include "dsp/QoLinearDelayLine.h"
#include "dsp/filters/QoTptOnePole.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** A plucked-string (Karplus-Strong) resonator tuned by note number and fine tune: the input
    enters a delay loop that rings at freqHz = 440 · 2^((note + fine − 69) / 12). Each period the
    loop signal is scaled by the per-period gain that makes it fall by 60 dB in `decaySeconds`,
    low-passed by the damping one-pole (coefficient 0.93 · (1 − a)^1.5 for a damping control a)
    and passed through a 50 Hz DC blocker. The output is the loop signal only; owners mix it.

    The loop is one sample longer than its delay, and the delay is lengthened or shortened from
    `delaySamples` (the note's period less that sample) by the blocker's lead, the damping's lag
    and the linear read's own phase at the note, taken at the ring's rate of decay: the loop's
    phase is a whole cycle there, so the ring's fundamental is the note at any rate, damping and
    decay.

    The loop delay glides through a 120 Hz low-pass in double precision, so slow glides stay
    exact; feedback and damping ramp over 1 ms, one step per block. The line holds 1.5 s at
    any rate, more than the longest period an owner asks for (about 1 Hz); a longer period is
    held at the line's length, so no read leaves it.

    The owner tunes it between blocks with setTuning, setDecay and setDamping, which recompute
    only what changed. prepare allocates [message thread]; every other operation is
    [audio thread]. */
class QoPluckResonator2 : public juce::dsp::ProcessorBase
{
public:
    static constexpr float lineSeconds = 1.5f;

    QoPluckResonator2();

    /** Sizes the line for the spec's rate, prepares the filters and returns the tuning to
        note 48 (C3), fine 0 at the new rate, keeping the decay; then reset(). */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Runs up to two channels (and no more than prepared) of the block in place: input in,
        ringing loop signal out. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the line, the filters and the loop memories, snaps the ramps and forgets the last
        damping control, so the next setDamping applies whatever its value. The tuning stays. */
    void reset() override;

    /** While the resonator does not run: clears up to numSamples more of the line, which the
        next reset() then need not clear. */
    void clearAhead (int numSamples) noexcept { line.clearAhead (numSamples); }

    /** Whether clearAhead() has cleared all of the line since the last reset(). */
    bool isClearedAhead() const noexcept { return line.isClearedAhead(); }

    /** Tunes the loop to a MIDI note plus a fine offset in semitones; when either changed,
        recomputes the frequency, the per-period gain and the loop delay. */
    void setTuning (int newNote, float newFine) noexcept;

    /** Seconds for the loop to fall by 60 dB; when changed, recomputes the per-period gain and
        the loop delay (a faster decay moves where the filters' phase is taken). */
    void setDecay (float seconds) noexcept;

    /** Damping control a (0 darkest .. 1 none; owners keep it at least 1e-8); when it differs
        from the last one, sets the loop low-pass coefficient 0.93 · (1 − a)^1.5 and recomputes
        the loop delay. */
    void setDamping (float amount) noexcept;

    /** exp(−ln 1000 / max(frequency · decay, 1e-6)): the per-period gain that falls by 60 dB
        in `decay` seconds. */
    static float feedbackGainFor (float frequencyHz, float decay) noexcept;

    int getNote() const noexcept { return note; }
    float getFine() const noexcept { return fine; }
    float getFrequency() const noexcept { return freqHz; }
    float getDelaySamples() const noexcept { return delaySamples; }
    /** The delay the line is read at once the glide has settled, in samples. */
    float getLoopDelay() const noexcept { return loopDelay; }
    float getFeedbackGain() const noexcept { return feedbackGain; }
    float getDampingCoef() const noexcept { return dampingCoef; }
    float getSampleRate() const noexcept { return (float) spec.sampleRate; }
    /** The longest loop delay the line holds, in samples. */
    float getMaxDelay() const noexcept { return maxDelay; }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void retune() noexcept;
    void placeLoopDelay() noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    QoLinearDelayLine line;
    QoTptOnePole<double> delaySmoother;
    QoTptOnePole<float> dcBlocker;
    Ramp feedbackSmoother { 0.0f };
    Ramp dampingSmoother { 0.5f };
    int note = -1;
    float fine = -1.0f;
    float freqHz = 130.81277f;
    float delaySamples = 0.0f;
    float loopDelay = 0.0f;
    float decaySeconds = 0.0f;
    float feedbackGain = 0.0f;
    float dampingParam = -1.0f;
    float dampingCoef = 0.5f;
    float maxDelay = 0.0f;
    double blockerWarp = 0.0; // tan(π · blocker cutoff / rate) of the DC blocker's bilinear design
    std::array<double, 2> targetDelay {};
    std::array<float, 2> feedbackMemory {};
    size_t preparedChannels = 0;
};
