#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/filters/QoSvfDesign.h"
#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/Filter_ResonatorDisplay.h"
#include "engine/filter/Filter_VoiceScratch.h"
#include "engine/filter/ResonatorUnitProc.h"

#include <array>

/** Filter type 5 ("Resonator"): five tuned string resonators excited by the section's input,
    after an optional input filter (low-, high- or band-pass, 50 Hz .. 10 kHz). Resonator 1 sets
    the root note, resonators 2 to 5 sit at intervals of ±24 semitones from it; each has its own
    fine tune, pan and gain, while decay, colour (damping), input filter and output gain are
    common. The sum of the resonators that are on is scaled by 0.12 before the output gain.

    A 16-step note sequencer, one cycle of 16 steps per period of its tempo-synced speed,
    transposes the root step by step in one of five directions: forward, backward, ping-pong
    (ends played once), ping-pong with repeated ends, random. It follows the host's position
    while the host plays, and the current step goes to a Filter_ResonatorDisplay that the owner
    keeps (−1 while the sequencer is off).

    As the controls lay it out, the root is pitch + 12 held to 0..72, so the top 12 semitones of
    the pitch control all give note 72; and the fine control detunes from −2 to 0 semitones,
    −1 at its centre. Tuning is recomputed only when a note, fine, decay or colour changes. */
class Filter_ResonatorEngine : public Filter_EngineBase
{
public:
    static constexpr int numUnits = 5;
    static constexpr int numSteps = 16;

    enum Direction
    {
        forward,
        backward,
        pingPong,
        pingPongRepeatedEnds,
        random
    };

    /** [message thread] */
    Filter_ResonatorEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                            GateCtrlSeqData& seqDataToUse, Filter_ResonatorDisplay& displayToUse);
    ~Filter_ResonatorEngine() override;

    /** Allocates the scratch blocks, prepares the resonators, the input filter, the sequencer
        and the gain, then reset(). [message thread, before the engine runs or while the audio
        thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Runs up to two channels of the block in place. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the resonators, the input filter and the sequencer's position; the ramps jump.
        [audio thread] */
    void reset() override;

    /** As reset(), and the input filter, the gain and the sequencer start over as a prepared
        engine starts: the filter at 10 kHz, the gain at 0 dB, the sequencer taking the host's
        position at its next block. [audio thread] */
    void restart() override;

    /** Clears ahead clearAheadPerSample samples of every resonator's line per sample of the
        running engine's block: a line (1.5 s) is clear within 0.4 s of a switch away.
        [audio thread] */
    void clearAhead (int numSamples) noexcept override;

    /** [audio thread] */
    bool isClearedAhead() const noexcept override;

    static constexpr int clearAheadPerSample = 4;

    /** The step 0..size a sequence of size + 1 steps plays at step count `count` (counted from
        the start of the host's timeline) in a direction; `randomSource` serves the
        random direction. [any thread] */
    static int stepAt (int direction, int count, int size, juce::Random& randomSource) noexcept;

    /** Resonator u (0..4). [audio thread, or any thread while the engine does not run] */
    const ResonatorUnitProc& getUnit (int u) const noexcept { return units[(size_t) u]; }

    /** The sequencer's current step, −1 while it is off. [audio thread, or any thread while the
        engine does not run] */
    int getCurrentStep() const noexcept { return currentStep; }

    /** The input filter's cutoff in Hz at a control position 0..1: 50 + 9950 · (20^x − 1) / 19.
        [any thread] */
    float inputFrequency (float position) const noexcept { return inputFrequencyTable.processSample (position); }

private:
    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void processPiece (juce::dsp::AudioBlock<float> block) noexcept;
    void runSequencer (int n) noexcept;
    void tuneResonators (int n) noexcept;
    void setInputFilter (int n) noexcept;
    void filterInput (juce::dsp::AudioBlock<float> block) noexcept;

    Filter_ResonatorDisplay& display;
    Ramp inputFrequencyRamp;
    Ramp stepOffsetRamp { 0.0f };
    std::array<ResonatorUnitProc, numUnits> units;
    juce::dsp::Gain<float> outputGain;
    QoSvfDesign::Core inputFilter;
    int inputFilterMode = 0;
    juce::dsp::LookupTableTransform<float> inputFrequencyTable;
    QoSimdPhasor seqPhasor;
    int lastStepIndex = -1;
    int cycleCount = 0;
    int currentStep = -1;
    float lastBlockEndPhase = 0.0f;
    bool lockRequested = true;
    juce::Random rng;
    std::array<bool, numUnits> unitOn {};
    Filter_VoiceScratch scratch { numUnits };
    ResonatorSeqSnapshot shown;
};
