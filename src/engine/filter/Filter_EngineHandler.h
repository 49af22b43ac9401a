#pragma once

#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/Filter_DualDisplay.h"
#include "engine/filter/Filter_EngineFactory.h"
#include "engine/filter/Filter_FormantDisplay.h"
#include "engine/filter/Filter_ResonatorDisplay.h"
#include "engine/filter/Filter_ResoDisplay.h"
#include "engine/filter/Filter_SvfDisplay.h"
#include "engine/filter/QoVorbel4_AmpEngine.h"
#include "engine/fx/QoFxEngineBase.h"
#include "engine/fx/QoFxUnitFactory.h"

#include <array>
#include <atomic>
#include <memory>

class FilterEngineData;

/** The main filter section, unit 0 of the FX rack: the filter engine of the chosen type, the
    output stage (pan and level), a mix of the filtered signal with the section's input, the
    control-sequencer gating and the power switch.

    The engines of all six types are built when the section is built and prepared with it, on
    the message thread. The audio thread follows the filter type at the start of every block by
    switching to the engine of the new type, which it restarts: a type change from host
    automation takes effect at the next block even in an offline render in which the message
    loop never turns. A type whose engine does not exist runs the section without an engine
    (mix, pan and level only).

    Both the mixer's dry path and the gate copy are delayed by the running engine's latency, so
    every mix, the gate crossfade and the power switch line up with the filtered signal, and the
    section always delays by exactly its reported latency.

    The section owns the displays its engines post to. */
class Filter_EngineHandler : public QoFxEngineBase
{
public:
    static constexpr FxId unitId = 0;
    /** Longest engine latency the dry paths can follow, in samples. */
    static constexpr int maxLatency = 128;

    /** [message thread] */
    Filter_EngineHandler (FilterEngineData& filterDataToUse, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                          GateCtrlSeqData& seqDataToUse);
    /** As the FX rack's factory builds it; the id is always 0. [message thread] */
    Filter_EngineHandler (FxId id, const QoFxUnitDeps& deps);
    ~Filter_EngineHandler() override;

    /** Prepares every engine, the output stage, the mixer and the gate-copy delay, restarts the
        engine of the stored type and resets. [message thread, while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** The section's road, in place. Never allocates, frees or locks. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Resets the running engine, the output stage, the mixer and the gate ramps.
        [audio thread, or message thread while the audio thread is not running] */
    void reset() override;

    /** Takes the modulation block for the section, its output stage and every engine.
        [message thread, while the audio thread is not running] */
    void setModSigBlk (juce::dsp::AudioBlock<float>& block) override;

    /** The latency of the running engine, 0 without one. [any thread] */
    int getNumLatency() const override { return latency.load (std::memory_order_acquire); }

    /** The latency of the stored type's engine, which the next block switches to. [message thread] */
    int getComingLatency() const override;

    /** The type the section runs; -1 before it is prepared. A type outside 0..5 is ignored (the
        running engine stays). [any thread] */
    int getCurrentType() const noexcept { return runningType.load (std::memory_order_acquire); }

    /** The engine of a type, if that type has one; every engine lives as long as the section.
        [message thread] */
    Filter_EngineBase* getEngine (int type) const noexcept;

    /** The engine of the type the section runs, if it has one. [message thread] */
    Filter_EngineBase* getEngine() const noexcept { return getEngine (getCurrentType()); }

    /** The SVF panel's response, computed on demand from what the SVF engine posts. The editor
        asks the rack for the section each time rather than keeping a pointer.
        [message thread] */
    Filter_SvfDisplay& getSvfDisplay() noexcept { return svfDisplay; }

    /** The 3BP panel's band positions, resonance and range, as the 3BP engine posts them.
        [message thread] */
    Filter_ResoDisplay& getResoDisplay() noexcept { return resoDisplay; }

    /** The dual panel's response, computed on demand from what the dual engine posts.
        [message thread] */
    Filter_DualDisplay& getDualDisplay() noexcept { return dualDisplay; }

    /** Where the formant engine has moved the XY position. [message thread] */
    Filter_FormantDisplay& getFormantDisplay() noexcept { return formantDisplay; }

    /** The resonator sequencer's current step. [message thread] */
    Filter_ResonatorDisplay& getResonatorDisplay() noexcept { return resonatorDisplay; }

private:
    /** The smallest wet share while the power is on: mix 0 still passes a trace of the filter. */
    static constexpr float minWetWhilePowered = 0.000001f;

    /** Switches to the engine of the stored type when it changed. [audio thread] */
    void followFilterType() noexcept;
    /** An engine's latency as the section runs it: held to what the dry path can delay. */
    static int engineLatency (const Filter_EngineBase* engine) noexcept;
    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;

    FilterEngineData& filterData;
    Filter_SvfDisplay svfDisplay;
    Filter_ResoDisplay resoDisplay;
    Filter_DualDisplay dualDisplay;
    Filter_FormantDisplay formantDisplay;
    Filter_ResonatorDisplay resonatorDisplay;
    std::array<std::unique_ptr<Filter_EngineBase>, Filter_EngineFactory::numTypes> engines;
    std::atomic<int> runningType { -1 };
    std::atomic<int> latency { 0 };

    // Audio-thread side.
    Filter_EngineBase* runningEngine = nullptr;
    QoVorbel4_AmpEngine amp;
    QoDryWetMixer<float> mixer { maxLatency };
    juce::AudioBuffer<float> dryStore; // where the mixer's dry samples wait
    GateCopyDelay gateCopyDelay { maxLatency };

    JUCE_DECLARE_NON_COPYABLE (Filter_EngineHandler)
};
