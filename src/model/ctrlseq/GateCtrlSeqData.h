#pragma once

#include <juce_dsp/juce_dsp.h>

#include "model/QoDataModelBase.h"
#include "model/QoPublished.h"
#include "model/ctrlseq/CtrlSeqTypes.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>

/** The control sequencer's data model: its eight host parameters ("S_" + letter + "0"), the
    gate blocks of its 16 tracks in each of 12 patterns, the trigger probabilities, the host
    transport the clock reads, and the per-track gates the clock writes for the gated units.

    Gate lists are rebuilt from the "trigseq" tree on the message thread (debounced by timers)
    and handed to the audio thread as a finished copy of all patterns; the clock picks the
    selected pattern out of its copy. Every other field that crosses threads is a single atomic
    scalar, read whole. */
class GateCtrlSeqData : public QoDataModelBase,
                        public juce::MultiTimer
{
public:
    enum TimerId
    {
        rebuildEditedPatternTimer = 0,
        reloadProbabilitiesTimer = 2,
        requestPollTimer = 3
    };

    /** Quiet time after the last edit before a rebuild, and the poll interval at which the
        message thread picks up requests raised on other threads. */
    static constexpr int debounceMs = 5;
    static constexpr int requestPollMs = 10;

    static constexpr const char* gridPatternName = "gridptrn";
    static constexpr const char* snapParamId = "A6_i0";
    static constexpr const char* probPatternName = "probptrn";

    GateCtrlSeqData();
    ~GateCtrlSeqData() override;

    /** Decodes a host parameter by the third character of its ID. Never allocates, locks or
        starts a timer: a pattern selection only raises a request for the message thread.
        [any thread, the audio thread included] */
    void setParamVal (const juce::String& id, float value) override;

    /** Hears gate-block edits (properties beginning with "G") and live probability edits of
        the current pattern ("A6_l0".."A6_l9", "A6_m0".."A6_m5"). [message thread] */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Rebuilds the gate lists of all patterns and reloads every probability stored in the
        tree, then hands the lists to the audio thread. [message thread] */
    void recallAllPatternData();

    /** The gate lists of one pattern's track as last rebuilt; an empty list for indices out
        of range. [message thread] */
    const ctrlseq::GateList& getGateList (int pattern, int track) const noexcept;

    /** Takes the newest finished copy of the gate lists, if there is one; true if it changed.
        [audio thread] */
    bool acquireGateLists() noexcept { return publishedGates.acquire(); }

    /** One pattern (clamped to 0..11) of the copy taken by the last acquireGateLists(); stays
        unchanged until the next acquire. [audio thread] */
    const ctrlseq::PatternGates& getAcquiredPattern (int pattern) const noexcept;

    /** Probability (0..1) that a gate block of the track opens, in the pattern; 1 for indices
        out of range. [any thread] */
    float getProbability (int pattern, int track) const noexcept;

    /** [message thread] */
    void timerCallback (int timerId) override;

    // Settings, from the host parameters.
    std::atomic<bool> power { false };       // "S_g0"
    std::atomic<bool> sync { true };         // "S_b0"
    std::atomic<int> clockType { 0 };        // "S_c0": 0 normal, 1 triplet, 2 dotted
    std::atomic<int> syncSpeed { 11 };       // "S_d0": division index
    std::atomic<float> freeSpeed { 0.5f };   // "S_e0"
    std::atomic<float> shuffle { 0.0f };     // "S_f0": -1..1
    std::atomic<int> size { 15 };            // "S_h0": pattern length - 1
    std::atomic<int> currentPattern { 0 };   // "S_i0": always 0..11

    /** Raised when the selected pattern or its gate lists may have changed; the clock takes
        the newest lists and clears it. */
    std::atomic<bool> patternDataChanged { true };

    /** The pattern that was current when a gate block was last edited. [message thread] */
    int lastEditedPattern = 0;

    // Host transport, written by the processor each block.
    std::atomic<double> ppqPosition { -1.0 };
    std::atomic<float> bpm { 120.0f };
    std::atomic<float> invBpm { 1.0f / 120.0f };
    std::atomic<bool> isPlaying { false };
    /** The processor's one-channel side-chain block, re-pointed by prepareToPlay while audio is
        stopped; the engines read the side-chain through it. [audio thread] */
    juce::dsp::AudioBlock<float> sidechainBlock;

    // Clock results, written by the clock each block and read by the gated units (audio
    // thread) and the sequencer displays (message thread).
    std::atomic<float> clockRateHz { 0.0f };
    std::atomic<int> stepPosition { -1 };
    std::array<std::atomic<ctrlseq::TrackGate>, ctrlseq::numTracks> trackGates;
    std::array<std::atomic<int>, ctrlseq::numTracks> blockLengths;

    static_assert (std::atomic<ctrlseq::TrackGate>::is_always_lock_free);

private:
    void rebuildPattern (int pattern);
    void reloadProbabilities (int pattern);
    void publishGateLists();

    // Written only on the message thread; the audio thread sees them through publishedGates.
    ctrlseq::AllPatternGates gateLists {};
    QoPublished<ctrlseq::AllPatternGates> publishedGates;

    std::array<std::array<std::atomic<float>, ctrlseq::numTracks>, ctrlseq::numPatterns> probabilities;

    /** A pattern selection arrived; the message thread reloads its probabilities. */
    std::atomic<bool> probabilityReloadRequested { false };

    JUCE_DECLARE_NON_COPYABLE (GateCtrlSeqData)
};
