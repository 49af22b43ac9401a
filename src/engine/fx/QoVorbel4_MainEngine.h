#pragma once

#include <mutex>

#include "dsp/QoDryWetMixer.h"
#include "dsp/Scurve.h"
#include "engine/GateSeqDirShapeHelper.h"
#include "engine/fx/QoMainEngBase.h"
#include "engine/fx/QoVorbel4_FxEngineHandler.h"
#include "engine/mod/CtrlSeq_Engine.h"
#include "engine/mod/QoVorbel4_ModEngineHandler.h"

#include <atomic>

class AudioFifo;
class FilterEngineData;
class FxDataHandler;
class GateCtrlSeqData;
class ModDataHandler;

/** The engine root: the modulation rack, the FX rack, the control-sequencer clock state, the
    master input and output gains, the output fade and the global dry/wet mixer, with references to the four
    data models. The processor builds it once, on the message thread, and drives it member by
    member from its block road.

    Rack changes: the data models parse rack strings on the message thread and raise their rack
    flags; applyRackOrders(), called on the message thread, builds and prepares the units a new
    order needs and publishes the new chains, which the audio thread takes at the start of its
    next block.

    It also holds a reference on each process-wide table the engines share (SharedTable through
    the clock, Scurve and the gate-sequencer play orders here), so they are built once, while
    the instance is built, and live as long as any instance does.

    Its destructor touches no data model and not the scope queue: the processor destroys those
    first. */
class MainEngine : public QoMainEngBase
{
public:
    static constexpr int masterMixerMaxLatency = 128;

    /** The scope unit writes into scopeQueue while the engine root runs; tearing down touches
        neither it nor the data models. [message thread] */
    MainEngine (FilterEngineData& filterData, ModDataHandler& modData, FxDataHandler& fxData,
                GateCtrlSeqData& seqData, AudioFifo& scopeQueue);
    ~MainEngine() override;

    /** Hands the 56-channel modulation signal block to the racks and their units; the memory
        stays the caller's. Serialised with applyRackOrders. [message thread or the host's set-up
        thread, while the audio thread is not running] */
    void setModSigBlk (const juce::dsp::AudioBlock<float>& block);

    /** Takes the spec and prepares the racks, the clock, the gains (0.04 s ramps, snapped to
        their targets) and the global mixer, then resets. Allocates. Serialised with
        applyRackOrders. [message thread or the host's set-up thread, while the audio thread is
        not running] */
    void prepare (const juce::dsp::ProcessSpec& newSpec);

    /** Forgets the previous block length, resets every modulator, the FX rack and the clock, snaps the
        master gains to their targets, resets the global mixer and lowers the transport flags
        that asked for it. Never allocates. [audio thread, or any thread while it is stopped] */
    void reset() override;

    /** Brings the racks in line with the data models' rack orders when a rack flag is up, and
        frees units the audio thread has let go of. Returns whether a new chain was published.
        Callers are serialised: the rack timer calls it on the message thread, a state load on
        whichever thread the host loads from. [message thread or a host's state thread] */
    bool applyRackOrders();

    /** The FX rack's latency sum for the chain the audio thread runs from its next block on:
        what the host must be told. Serialised with applyRackOrders. [message thread, or the
        host's set-up or state thread] */
    int getComingLatency();

    juce::dsp::Gain<float> inputGain;
    juce::dsp::Gain<float> outputGain;
    /** The global dry/wet mix; its dry samples wait in masterDryStore. */
    QoDryWetMixer<float> masterMixer { masterMixerMaxLatency };
    /** Dips the whole output around state loads; silent until the first block ramps it up. */
    juce::dsp::Gain<float> fadeGain;
    /** Raised by state loads [message thread], taken by the block road [audio thread]. */
    std::atomic<bool> fadeRequested { true };

    QoVorbel4_ModEngineHandler modEngineHandler;
    QoVorbel4_FxEngineHandler fxEngineHandler;
    CtrlSeq_Engine ctrlSeqEngine;

    FilterEngineData& filterData;
    ModDataHandler& modData;
    FxDataHandler& fxData;
    GateCtrlSeqData& seqData;

    static constexpr double gainRampSeconds = 0.04;

private:
    juce::AudioBuffer<float> masterDryStore;
    std::mutex rackSyncLock;
    juce::SharedResourcePointer<GateSeqDirShapeHelper> gateSeqDirShapes;
    juce::SharedResourcePointer<Scurve> curves;

    JUCE_DECLARE_NON_COPYABLE (MainEngine)
};
