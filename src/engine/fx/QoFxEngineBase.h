#pragma once

#include "dsp/QoDryWetMixer.h"
#include "dsp/QoLinearDelayLine.h"
#include "dsp/Scurve.h"
#include "model/MyParam.h"
#include "model/shared/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>

class FxDataHandler;
class GateCtrlSeqData;
class ModDataHandler;

/** FX unit type number 0..42 (0 is the main filter section); the FX rack finds units by it. */
using FxId = std::int32_t;

/** Base of every unit of the FX rack: the main filter section and the effect units.

    It holds the data models, the three blocks the rack lends to every unit (work, gate copy,
    modulation) and the two gain ramps with which the control sequencer switches a unit in time.
    It also carries the roads every unit shares:
    - gating: beginGate() at the top of process() crossfades the unit's input with a bypassing
      copy of it over 8 ms from the track's change offset; endGate() adds the copy back after the
      unit, so the unit's tail keeps sounding while its input fades;
    - power: followPower() fades a unit with its own mixer to dry while its power is off and
      resets it when the power returns;
    - dry/wet: UnitMixer is the mixer a unit that blends its own dry and wet signal owns.

    The rack builds, prepares and lends blocks on the message thread before handing a unit to
    the audio thread; everything else runs on the audio thread and never allocates. */
class QoFxEngineBase : public juce::dsp::ProcessorBase
{
public:
    /** Which units take the gating road while their own power is off. */
    enum class GatePower
    {
        gatedWhateverPower,  ///< most units with a mixer of their own: gated by the track alone
        gatedWhilePowered,   ///< gated by the track only while the unit's power is on
        bypassedWhileOff     ///< units without a mixer: the road passes the input around them while off
    };

    /** The dry/wet mixer of a unit that blends its effect with its own input: a wet latency of
        up to 64 samples, 0.05 s gain ramps and the mixing rule chosen at construction. The dry
        samples wait in a block the unit supplies (setDryBlock), usually the rack's dry block. */
    class UnitMixer : public QoDryWetMixer<float>
    {
    public:
        static constexpr int maxWetLatency = 64;

        /** [message thread] */
        explicit UnitMixer (juce::dsp::DryWetMixingRule rule = juce::dsp::DryWetMixingRule::squareRoot3dB)
            : QoDryWetMixer<float> (maxWetLatency)
        {
            setMixingRule ((int) rule);
        }
    };

    /** Holds a unit's gate copy back by the unit's latency, so that the copy lines up with the
        processed signal when the gating road crossfades the two. When the road stops, the unit's
        own delay still puts out its faded input for as long as the latency, so the copy still in
        the line plays out over the next blocks (drain). A road that starts afresh clears the line
        first: it would otherwise replay what the line held when the road last stopped. */
    class GateCopyDelay
    {
    public:
        /** [message thread] */
        explicit GateCopyDelay (int maxDelaySamples);

        /** Sizes the line for the spec's channels and clears it. [message thread] */
        void prepare (const juce::dsp::ProcessSpec& spec);

        /** The delay in samples, fractional (linear interpolation), held to [0, maximum].
            [audio thread, or message thread while the unit is not running] */
        void setDelay (float samples) noexcept;

        float getDelay() const noexcept { return line.getDelay(); }

    private:
        friend class QoFxEngineBase;

        /** Delays the copy in place; clears the line first if it was not running. */
        void process (juce::dsp::AudioBlock<float> copy) noexcept;

        /** Replaces the copy's content by what the line still holds, while any of it is left;
            returns whether it did. */
        bool drain (juce::dsp::AudioBlock<float> copy) noexcept;

        void stop() noexcept;

        const int maxDelay;
        QoLinearDelayLine line;
        bool running = false;
        int samplesOwed = 0; // copy samples still in the line
    };

    /** [message thread] */
    QoFxEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);
    ~QoFxEngineBase() override;

    /** Stores the spec. Units prepare their cores and set `prepared` at the end.
        [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** Ends any gate ramp: both gate gains jump to their targets. [audio thread] */
    void reset() override;

    /** [audio thread] */
    virtual void bufFxReset() {}

    /** Display interval from the sample rate; 8 ms gate ramps that jump to their targets,
        standing where an ungated unit is (input whole, no copy). [message thread, from prepare] */
    virtual void prepareSliders();

    /** Brings what the unit builds off the audio thread (the filter section's engine) up to
        date with its data; returns whether it handed something new to the audio thread. The
        rack calls it with every rack sync. [message thread] */
    virtual bool syncOwnParts() { return false; }

    /** Called by the rack after every block. [audio thread] */
    virtual void updateDispSig() {}

    /** [audio thread] */
    virtual void syncToHost (float ppqPosition, bool force) { juce::ignoreUnused (ppqPosition, force); }

    /** Takes the view of the 56-channel modulation signal block. [message thread] */
    virtual void setModSigBlk (juce::dsp::AudioBlock<float>& block);

    /** Offers the rack's dry scratch block; units that keep it override. [message thread] */
    virtual void setDryBlk (juce::dsp::AudioBlock<float>& block) { juce::ignoreUnused (block); }

    /** Latency the unit adds, in samples. [any thread] */
    virtual int getNumLatency() const { return 0; }

    /** The latency the unit runs with from its next block on, for callers that cannot wait for
        that block: a state load tells the host at once. Units whose latency follows a setting
        the audio thread has not taken yet say what it will be. [message thread] */
    virtual int getComingLatency() const { return getNumLatency(); }

    /** Takes the rack's work and gate copy scratch blocks. [message thread, before the unit runs] */
    void setScratchBlocks (juce::dsp::AudioBlock<float> work, juce::dsp::AudioBlock<float> gateCopy) noexcept;

    FxId getFxId() const noexcept { return fxId; }

    /** The modulation of a unit control: both assignments at sample 128 (the last sample of
        shorter blocks). [audio thread] */
    float getModAmount (const MyParam<float>& control, int blockLength, int curveIndex) const noexcept;

    /** A control's value plus its modulation, clamped to [lowest, highest]. [audio thread] */
    float getModulatedValue (const MyParam<float>& control, int blockLength, int curveIndex, float lowest,
                             float highest) const noexcept;

    /** Set by every unit's prepare(); the rack prepares again a unit whose flag is still down. */
    bool prepared = false;
    /** Asks the unit to recompute its designs at its next block whatever its smoothers do. */
    bool refreshRequested = true;
    /** Set while the unit's power is off (see followPower). */
    bool wasOff = false;

protected:
    /** Top of the gating road. Decides whether the unit is gated this block (the sequencer is on
        and `gateTrack` names one of its tracks, or `gatePower` says the road passes the input
        around an unpowered unit); if so, copies the input into the gate copy block and scales the
        input and the copy by their gate gains, which move from the track's change offset on.
        Returns whether the unit is gated; call endGate() after processing if it is.
        [audio thread] */
    bool beginGate (juce::dsp::AudioBlock<float> block, int gateTrack, GatePower gatePower, bool powerOn) noexcept;

    /** Middle of the gating road for a unit with latency. While `gated` and `delayed`, runs the
        copy that beginGate() made and scaled through `delay`; gated but not delayed, the copy
        stays as it is and the line stops. Once the road has stopped, the copy carries what the
        line still holds until that is out. Returns whether endGate() must add the copy after
        processing. Call it every block, gated or not. [audio thread] */
    bool delayGateCopy (GateCopyDelay& delay, const juce::dsp::AudioBlock<float>& block, bool gated,
                        bool delayed) noexcept;

    /** End of the gating road: adds the scaled copy to the unit's output. [audio thread] */
    void endGate (juce::dsp::AudioBlock<float> block) noexcept;

    /** Power road of a unit with its own mixer. While the power is off: marks `wasOff` and sets
        the mixer's wet proportion to 0, so its ramp fades the effect out while the unit keeps
        processing with its last settings. When the power is back after being off: calls reset()
        if `resetWhenBackOn`, and clears the mark. Returns powerOn (whether the unit reads its
        controls this block). [audio thread] */
    bool followPower (bool powerOn, UnitMixer& mixer, bool resetWhenBackOn);

    /** The part of the gate copy block that belongs to this block: its channels and samples.
        [audio thread] */
    juce::dsp::AudioBlock<float> gateCopyFor (const juce::dsp::AudioBlock<float>& block) const noexcept;

    /** The same road for a unit whose core mixes on its own: returns false while the power is
        off (marking `wasOff`; the caller fades its core's wet part out), and resets the unit
        when the power is back if `resetWhenBackOn`. [audio thread] */
    bool followPower (bool powerOn, bool resetWhenBackOn);

    /** Samples per 8 ms gate ramp at the stored sample rate. */
    int gateRampSteps() const noexcept;

    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::SharedResourcePointer<Scurve> curves;
    const FxId fxId;
    juce::dsp::ProcessSpec spec {};
    float tempo = 120.0f;
    FxDataHandler& fxData;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;
    juce::dsp::AudioBlock<float> workBlock;
    juce::dsp::AudioBlock<float> gateCopyBlock;
    juce::dsp::AudioBlock<float> modBlock;
    Ramp gateCopyGain;
    Ramp unitInputGain;
    int displayInterval = 0;
    double shortRampTime = 0.001;
    double paramRampTime = 0.01;

    static constexpr int modSampleIndex = 128;

private:
    /** The gate gains of an ungated unit: input whole, no copy. */
    void holdUngated() noexcept;

    JUCE_DECLARE_NON_COPYABLE (QoFxEngineBase)
};
