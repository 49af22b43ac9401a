#pragma once

#include "engine/QoUnitRack.h"
#include "engine/filter/Filter_EngineBase.h"
#include "engine/filter/Filter_EngineFactory.h"
#include "engine/filter/Filter_SvfDisplay.h"
#include "engine/filter/QoVorbel4_AmpEngine.h"
#include "engine/fx/QoFxEngineBase.h"
#include "engine/fx/QoFxUnitFactory.h"
#include "engine/fx/QoGateCopyDelay.h"

#include <atomic>

class FilterEngineData;

/** The main filter section, unit 0 of the FX rack: the filter engine of the chosen type, the
    output stage (pan and level), a mix of the filtered signal with the section's input, the
    control-sequencer gating and the power switch.

    Engines are built, prepared and destroyed on the message thread: syncToFilterType() builds
    the engine of the stored type and hands it to the audio thread, which takes it at the start
    of its next block; the replaced engine is deleted once the audio thread has let it go. A type
    whose engine does not exist runs the section without an engine (mix, pan and level only).

    Both the mixer's dry path and the gate copy are delayed by the engine's latency, so every
    mix, the gate crossfade and the power switch line up with the filtered signal, and the
    section always delays by exactly its reported latency.

    The section owns the displays its engines post to, so they outlive every engine. */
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

    /** Prepares the engines, builds the engine of the stored type if there is none, prepares
        the output stage, the mixer and the gate-copy delay, then resets.
        [message thread, while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** The section's road, in place. Never allocates, frees or locks. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Resets the running engine, the output stage, the mixer and the gate ramps.
        [audio thread, or message thread while the audio thread is not running] */
    void reset() override;

    /** Takes the modulation block for the section, its output stage and every engine.
        [message thread, while the audio thread is not running] */
    void setModSigBlk (juce::dsp::AudioBlock<float>& block) override;

    /** The latency of the engine last handed over, 0 without one. [any thread] */
    int getNumLatency() const override { return latency.load (std::memory_order_acquire); }

    /** Brings the engine in line with the data model's filter type: builds and prepares the
        engine of a new type, hands it over and retires the old one; deletes retired engines the
        audio thread has let go of. A type outside 0..5 is ignored (the present engine stays).
        Returns true when a new engine (or none) was handed over, which may change the latency:
        the rack then sums its latency again. Call it whenever the type may have changed; it is
        cheap when nothing did. [message thread] */
    bool syncToFilterType();

    /** The rack's sync reaches the type switch through here. [message thread] */
    bool syncOwnParts() override { return syncToFilterType(); }

    /** The type the section follows; -1 before the first sync. [message thread] */
    int getCurrentType() const noexcept { return currentType; }

    /** The engine handed over for the current type, if it has one. [message thread] */
    Filter_EngineBase* getEngine() const noexcept { return engines.getUnit (currentType); }

    /** Engines replaced but not yet deleted. [message thread] */
    int getNumRetiredEngines() const noexcept { return engines.getNumRetired(); }

    /** The SVF panel's response, computed on demand from what the SVF engine posts. The editor
        asks the rack for the section each time rather than keeping a pointer.
        [message thread] */
    Filter_SvfDisplay& getSvfDisplay() noexcept { return svfDisplay; }

private:
    /** The smallest wet share while the power is on: mix 0 still passes a trace of the filter. */
    static constexpr float minWetWhilePowered = 0.000001f;

    std::unique_ptr<Filter_EngineBase> buildEngine (int type);
    /** Makes the latency of the engine handed over readable from any thread. [message thread] */
    void publishLatency() noexcept;
    void takeEngine() noexcept;
    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;

    FilterEngineData& filterData;
    Filter_SvfDisplay svfDisplay;
    QoUnitRack<Filter_EngineBase, 1> engines;
    int currentType = -1;
    std::atomic<int> latency { 0 };

    // Audio-thread side.
    Filter_EngineBase* runningEngine = nullptr;
    QoVorbel4_AmpEngine amp;
    juce::dsp::DryWetMixer<float> mixer { maxLatency };
    QoGateCopyDelay gateCopyDelay { maxLatency };

    JUCE_DECLARE_NON_COPYABLE (Filter_EngineHandler)
};
