#pragma once

#include "engine/QoUnitRack.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModEngineFactory.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>

/** The modulation rack: the modulator engines in rack order, which fill the 56-channel
    modulation signal block once per audio block before the FX rack runs.

    Engines are built, prepared and destroyed on the message thread: syncToRackOrder() brings
    them in line with the data model's rack order and publishes the new chain, which the audio
    thread takes at the start of its next block. Engines that stay in the order keep their state
    across any reordering; removed ones are deleted on the message thread once the audio thread
    no longer runs them.

    Per block, process() refreshes the channels' bipolar flags when a switch changed, then, while
    the rack is on, holds every channel at the last sample the previous block wrote and runs the
    engines in rack order; while the rack is off it zeroes every channel.

    Only the engines write the block between the rack's own passes (the FX rack's reset clears
    it), so a channel no engine wrote since the rack last held or cleared it already holds one
    value along its whole length: holding or clearing it again would write what is there, and
    the rack skips it. After prepare, reset or a new block view every channel counts as
    written. */
class QoVorbel4_ModEngineHandler : public juce::dsp::ProcessorBase
{
public:
    /** [message thread] */
    QoVorbel4_ModEngineHandler (ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                                QoModEngineFactory factoryToUse = {});
    ~QoVorbel4_ModEngineHandler() override;

    /** Stores the spec (engines built later are prepared with it), prepares every engine and
        resets the rack. [message thread, while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** The per-block road. Never allocates, frees or locks. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Forgets the previous block's length (the next block holds nothing) and resets every
        engine. [audio thread, or any thread while the audio thread is not running] */
    void reset() override;

    /** Takes the view of the modulation signal block and hands it to every engine; the memory
        belongs to the caller and must outlive the rack's use of it.
        [message thread, while the audio thread is not running] */
    void setModSigBlk (const juce::dsp::AudioBlock<float>& block);

    /** Brings the engines in line with the data model's rack order: builds and prepares the
        engines it lacks, publishes the chain for the audio thread's next block, retires the
        engines it dropped and deletes retired engines the audio thread has let go of. Lowers the
        model's rack-changed flag. The owner calls it whenever that flag is up (from a timer, or
        directly after the order property changed); an unchanged order publishes nothing, so it
        is safe to call at any time. Returns whether a new chain was published. [message thread] */
    bool syncToRackOrder();

    /** Tells every engine in the running chain that the host position moved back.
        [audio thread] */
    void loopBackToStart() noexcept;

    /** The engine of a slot, if the rack holds one. [message thread] */
    QoModEngineBase* getEngine (ModId id) const noexcept { return rack.getUnit (id); }

    /** Engines retired but not yet deleted. [message thread] */
    int getNumRetiredEngines() const noexcept { return rack.getNumRetired(); }

private:
    using ChannelMask = std::uint64_t;
    static_assert (modids::count <= 64, "one bit per channel");
    static constexpr ChannelMask everyChannel = (ChannelMask (1) << modids::count) - 1;

    std::unique_ptr<QoModEngineBase> buildEngine (int id);
    void holdChannels (int previousLength) noexcept;
    void clearChannels() noexcept;
    void forgetChannelContents() noexcept;

    /** Channels that may differ along their length: written by an engine since the rack last
        held them. Bit k is channel k. */
    ChannelMask unevenChannels = everyChannel;
    /** Channels that may hold anything but zeros. */
    ChannelMask nonZeroChannels = everyChannel;

    juce::dsp::ProcessSpec spec {};
    bool prepared = false;
    QoModEngineFactory factory;
    QoUnitRack<QoModEngineBase, modids::count> rack;
    juce::dsp::AudioBlock<float> modBlock;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;

    JUCE_DECLARE_NON_COPYABLE (QoVorbel4_ModEngineHandler)
};
