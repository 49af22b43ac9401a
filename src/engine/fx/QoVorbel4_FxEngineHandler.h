#pragma once

#include "dsp/QoDryWetMixer.h"
#include "engine/QoUnitRack.h"
#include "engine/fx/QoFxEngineBase.h"
#include "engine/fx/QoFxUnitFactory.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

class AudioFifo;
class FilterEngineData;

/** The FX rack: the chain of FX units (the main filter section and the effect units) that the
    processor runs its audio through once per block, in place.

    Units are built, prepared and destroyed on the message thread: syncToRackOrder() brings them
    in line with the data model's rack order and publishes the new chain, which the audio thread
    takes at the start of its next block. Units that stay in the order keep their whole state
    across any reordering; removed ones are deleted on the message thread once the audio thread no
    longer runs them, and a type added again starts fresh.

    Every unit shares the rack's three scratch blocks (dry, work and gate copy, each channels ×
    maximum block size), so no unit may expect their contents to survive another unit's call.
    The rack power crossfades the rack's output with its input over 0.05 s (square-root 3 dB);
    the units keep running while it is off. The rack sums its units' latency whenever it takes a
    new chain and after every prepare, and raises a flag for the processor to report it. */
class QoVorbel4_FxEngineHandler : public juce::dsp::ProcessorBase
{
public:
    /** [message thread] */
    QoVorbel4_FxEngineHandler (FilterEngineData& filterDataToUse, FxDataHandler& fxDataToUse,
                               ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                               AudioFifo& scopeQueueToUse, QoFxUnitFactory factoryToUse = {});
    ~QoVorbel4_FxEngineHandler() override;

    /** Stores the spec (units built later are prepared with it), takes the newest chain,
        allocates the zeroed scratch blocks, prepares the rack mixer, lends the blocks to every
        unit and prepares it, and raises the latency flag so that the host hears the sum again.
        [message thread, while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Runs the block through the units in chain order and mixes it with its input by the rack
        power. Never allocates, frees or locks. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Forgets the modulation rack's previous block length, zeroes the modulation block, resets
        every unit of the running chain and the rack mixer.
        [audio thread, or any thread while the audio thread is not running] */
    void reset() override;

    /** Takes the view of the 56-channel modulation signal block and hands it to every unit; the
        memory belongs to the caller and must outlive the rack's use of it.
        [message thread, while the audio thread is not running] */
    void setModSigBlk (const juce::dsp::AudioBlock<float>& block);

    /** Brings the units in line with the data model's rack order: builds and prepares the units
        it lacks (one per valid type; repeated, unknown and typeless ids are skipped), publishes
        the chain for the audio thread's next block, retires the units it dropped and deletes
        retired units the audio thread has let go of. Lowers the model's rack-changed flag. The
        owner calls it whenever that flag is up, and now and then to free retired units; an
        unchanged order publishes nothing, so it is safe to call at any time. Returns whether a
        new chain was published. [message thread] */
    bool syncToRackOrder();

    /** Lets every unit the rack owns sync what it builds off the audio thread; returns whether
        any handed something new over. [message thread] */
    bool syncUnits();

    /** Sum of the latencies of the units the audio thread runs, in samples. [any thread] */
    int getNumLatency() const noexcept { return latency.load (std::memory_order_acquire); }

    /** The latency sum the published chain runs with from the audio thread's next block on,
        each unit's setting taken as stored (a state load reports it before any block ran).
        [message thread] */
    int getComingLatency() const;

    /** Whether the latency sum changed (or the rack was prepared) since the last call; lowers
        the flag. [message thread: the processor reports the new sum to the host from there] */
    bool takeLatencyChanged() noexcept { return latencyChanged.exchange (false, std::memory_order_acq_rel); }

    /** The unit of a type, if the rack holds one. [message thread] */
    QoFxEngineBase* getUnit (FxId id) const noexcept { return rack.getUnit (id); }

    /** The chain as last published (what the audio thread runs from its next block on).
        [message thread] */
    const QoUnitRack<QoFxEngineBase, numFxTypes>::Chain& getPublishedChain() const noexcept
    {
        return rack.getPublishedChain();
    }

    /** Units retired but not yet deleted. [message thread] */
    int getNumRetiredUnits() const noexcept { return rack.getNumRetired(); }

private:
    /** A scratch block of channels × samples floats, zeroed, in one aligned allocation. */
    struct ScratchBlock
    {
        void allocate (size_t channels, size_t samples);

        juce::HeapBlock<char> memory;
        juce::dsp::AudioBlock<float> block;
    };

    /** Builds a unit of the type, lends it the rack's blocks and prepares it (once the rack
        itself is prepared). [message thread] */
    std::unique_ptr<QoFxEngineBase> addFxUnit (FxId id);
    void lendBlocks (QoFxEngineBase& unit);
    template <typename ChainType>
    static int sumLatency (const ChainType& chain,
                           int (QoFxEngineBase::*latencyOf)() const = &QoFxEngineBase::getNumLatency) noexcept;

    juce::dsp::ProcessSpec spec {};
    bool rackPrepared = false;
    std::atomic<int> latency { 0 };
    std::atomic<bool> latencyChanged { false };
    /** Blends the rack's output with its input by the rack's on switch; its dry samples wait in
        rackDryScratch, which no unit shares. */
    QoDryWetMixer<float> rackMixer { 0 };
    QoFxUnitFactory factory;
    QoUnitRack<QoFxEngineBase, numFxTypes> rack;
    juce::dsp::AudioBlock<float> modBlock;
    FilterEngineData& filterData;
    ModDataHandler& modData;
    FxDataHandler& fxData;
    ScratchBlock dryScratch, workScratch, gateScratch, rackDryScratch;
    GateCtrlSeqData& seqData;
    AudioFifo& scopeQueue;

    JUCE_DECLARE_NON_COPYABLE (QoVorbel4_FxEngineHandler)
};
