#pragma once

#include "dsp/AudioFifo.h"
#include "engine/fx/QoVorbel4_MainEngine.h"
#include "engine/mod/QoModEngineBase.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "params/QoParamBase.h"
#include "processor/CtrlSeqClock.h"
#include "processor/PluginSettingState.h"
#include "processor/QoAlignedPass.h"
#include "processor/QoMessageThreadLock.h"
#include "processor/QoStateXml.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <vector>

/** The plug-in's processor: what the host creates, queries, feeds with audio and deletes.
    processBlock runs on the host's audio thread. Hosts may build and delete it on any thread:
    off the message thread it holds the message thread's lock (its first base) from before its
    other bases are built to the end of the constructor, and from the start of the destructor
    until the last base is gone, so none of its timers, listeners or async messages, nor those
    of JUCE's parameter state, runs on a half-built or half-destroyed object. Its parameters,
    undo history, state trees and numbered timers come from QoParamBase, the user settings from
    PluginSettingState.

    It owns the four data models and the engine root. Host parameter changes reach the data
    models through parameterChanged on whatever thread the host uses; the slow work that must
    stay off the audio thread (waking the editor, telling the host the project changed, undo
    housekeeping, applying rack changes, opening the audio path after prepareToPlay) runs in
    the timers, which act on atomic flags. */
class QOVorbel4AudioProcessor : private QoMessageThreadLock,
                                public juce::AudioProcessor,
                                public QoParamBase,
                                public PluginSettingState
{
public:
    /** The processor's numbered timers (all on the message thread). */
    enum TimerId
    {
        polarityPollTimer = 0,  ///< 100 ms: a bipolar switch changed -> toggle modPolarityToggle
        startUpTimer = 1,       ///< once, 1 s after construction: first toggle, starts 0 and 2
        rackOrderPollTimer = 2, ///< 100 ms: the modulation rack order changed -> copy and toggle
        changeMarkerTimer = 3,  ///< 1 s: a data model changed -> flip the change marker parameter
        presetChangedTimer = 4, ///< once, after a state load: command to the open editor
        ctrlSeqDisplayTimer = 5,///< once, after a pattern copy: command to the open editor
        clearUndoTimer = 6,     ///< once, after a state load: empty undo history
        undoStateTimer = 7,     ///< 1 s: canUndo and canRedo from the undo history
        rackApplyTimer = 8      ///< 20 ms: rack order changes built into the racks' chains
    };

    static constexpr int presetChangedCommand = 1000;
    static constexpr int ctrlSeqDisplayCommand = 2000;
    /** The hidden host parameter ("dummy") whose flips tell the host the project changed. */
    static constexpr int changeMarkerIndex = 129;

    static constexpr int slowTimerMs = 1000;
    static constexpr int pollTimerMs = 100;
    static constexpr int rackApplyTimerMs = 20;
    /** Audio the start-up gate passes untouched after each preparation. */
    static constexpr double startUpGateSeconds = 0.3;
    /** Until prepareToPlay sizes it to the block size plus one. */
    static constexpr int scopeFifoCapacity = 128;

    /** Builds the buses, the parameters, the data models and the engine root, pushes every
        parameter default into the data models, builds the state trees, reads the user settings
        file and writes it back, binds the data models to their trees and starts the timers.
        [any thread; off the message thread under its lock] */
    QOVorbel4AudioProcessor();
    /** Holds the message thread until the last part is gone, so that no timer of a part fires
        into it half way. [any thread but the audio thread] */
    ~QOVorbel4AudioProcessor() override;

    const juce::String getName() const override;
    /** Closes the start-up gate: the next 300 ms of audio at the prepared rate pass on
        unprocessed, delayed by the reported latency. [message thread, or the host's set-up
        thread while the audio thread is not running] */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    /** The input delayed by the reported latency, as while the start-up gate is closed. The
        racks keep running meanwhile, on a copy of the input, and the processed output and the
        pass crossfade over QoAlignedPass::fadeSeconds whenever the host switches between the
        two. [audio thread] */
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** Both hold the message thread. [any thread but the audio thread] */
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Whole-state XML for presets and the host state; loads dip the output and restart the
        editor and undo timers. [message thread] */
    void saveStateToXML (juce::XmlElement& root, juce::String unused);
    void loadStateFromXML (juce::XmlElement* document, bool unusedFlag, juce::String nameToSet);
    juce::XmlElement getXmlStateForSaveingPreset (juce::String unused);
    /** The main filter's own unit preset: its current values without modulation. [message thread] */
    void getMainFilterStatesForSavingPreset (juce::ValueTree tree);
    void setPresetName (juce::String name) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Hands a host parameter's plain value to its data model by the ID's first letter: "A" the
        filter section, "M" the macros, "S" the control sequencer; anything else, the change
        marker "dummy" included, is ignored. Never allocates, locks, starts a timer or touches a
        juce::Value. [message thread, host automation thread or audio thread] */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The numbered timers; unknown IDs do nothing. [message thread] */
    void timerCallback (int timerID) override;

    /** The bus layout the processor is built with: stereo in and out, an optional mono side-chain. */
    static BusesProperties makeBusesProperties();

    /** Sets a wake value to 1 minus its integer reading (text that is no number reads 0), so
        its listeners hear a change. [message thread] */
    static void toggleWakeValue (juce::Value& value);

    // Declared before the data models so that they are destroyed first: the engine root's
    // tear-down uses none of them.
    juce::dsp::ProcessSpec processSpec { 1000.0, 10, 2 };
    std::unique_ptr<MainEngine> mainEngine;

    // Shared with the editor, which refers its own values to them.
    juce::Value modPolarityToggle;
    juce::Value modAssignIndicator;
    juce::Value modRackToggle;
    juce::Value trkAssignIndicator;

    /** The modulation rack's unit order as last copied by timer 2 (valid ModIds only). */
    std::vector<ModId> modRackOrder;

    FilterEngineData filterEngineData;
    ModDataHandler modDataHandler;
    FxDataHandler fxDataHandler;
    GateCtrlSeqData gateCtrlSeqData;

    // Scratch blocks; empty until prepareToPlay sizes them.
    juce::HeapBlock<char> modSigMemory;
    juce::dsp::AudioBlock<float> modSigBlock;
    juce::HeapBlock<char> sidechainMemory;
    juce::dsp::AudioBlock<float> sidechainBlock;

    /** Samples from the scope unit [audio thread] to its display [message thread]. */
    AudioFifo scopeFifo { scopeFifoCapacity };

    /** The start-up gate, counted in samples so that offline renders open it after the same
        audio as real-time playback: prepareToPlay sets it to 300 ms at the prepared rate, every
        block passed untouched counts down, and the path opens once it reaches 0; it stays closed
        (negative) until the first prepareToPlay. [written by prepareToPlay and the audio thread] */
    std::atomic<int> startUpSamplesLeft { -1 };

    /** Whether the start-up gate has opened. [any thread] */
    bool isReadyToProcess() const noexcept { return startUpSamplesLeft.load (std::memory_order_relaxed) == 0; }

    /** The largest latency the FX rack can report, in samples: every unit's latency stays within
        what its own dry path can follow (the filter section's, the limiter's look-ahead, the
        other units' mixers). The unprocessed pass is sized for it. */
    static const int maxRackLatency;

    /** Tells the host the latency and has the unprocessed pass follow it. [message thread, or
        the host's set-up or state thread] */
    void reportLatency (int samples);

    /** Brings the racks in line with the state just loaded, so the next block runs it whether
        or not the message loop turns before then. [the thread that loaded the state] */
    void applyLoadedState();

    /** The control-sequencer clock, advanced once per block on the audio thread. */
    std::unique_ptr<CtrlSeqClock> ctrlSeqClock;

    /** Host state and preset XML, declared after the data models it uses. */
    QoStateXml stateXml { *this, *this, modDataHandler, fxDataHandler, gateCtrlSeqData,
                          [this] { if (mainEngine != nullptr) mainEngine->fadeRequested = true; } };

private:
    /** Block road pieces of the audio path. [audio thread] */
    void runBlock (juce::AudioBuffer<float>& buffer, bool bypassed);
    void readTransport (int numSamples);
    void processChunk (juce::AudioBuffer<float>& buffer, int start, int numSamples);
    void processBesidePass (juce::AudioBuffer<float>& buffer, int start, int numSamples);
    void passOn (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;
    int passChannels (const juce::AudioBuffer<float>& buffer) const noexcept;
    void copySidechain (const juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;
    void allocateScratch (int maximumBlockSize);

    /** The latency last reported to the host, which the unprocessed pass follows. */
    std::atomic<int> reportedLatency { 0 };
    QoAlignedPass alignedPass;
    /** Share of the unprocessed pass in the output: 0 processing, 1 passing, between while the
        host's bypass switch fades. [audio thread] */
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> passShare;
    /** The copy of the host's buffer the racks run on while the plug-in is bypassed, and the
        fade's per-sample shares; sized by prepareToPlay. */
    juce::AudioBuffer<float> processScratch;
    int processScratchChannels = 0;
    std::vector<float> passShares;

    void bindDataModels();
    void flipChangeMarkerIfModelChanged();
    void copyModRackOrderIfChanged();
    void postCommandToEditor (int commandId);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVorbel4AudioProcessor)
};
