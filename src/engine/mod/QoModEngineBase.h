#pragma once

#include "dsp/Scurve.h"
#include "model/MyParam.h"
#include "model/shared/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>

class GateCtrlSeqData;
class ModDataHandler;

/** Modulator slot 0..55, ten blocks by modulator type; also the channel of the modulation signal
    block that most units write. */
using ModId = std::int32_t;

namespace modids
{
constexpr ModId count = 56;
/** "No modulator". */
constexpr ModId none = 56;

constexpr bool isValid (int id) noexcept { return id >= 0 && id < count; }
} // namespace modids

/** Base of the ten modulator engines. Each engine writes its output channels of the 56-channel
    modulation signal block once per audio block, for the block's length from the view's first
    sample; the rack holds every channel at its last value before the engines run.

    The base carries what all modulators share: the output-level and gate ramps, the control-
    sequencer gating of the output (applyCtrlSeqGate), the modulation lookups of a modulator's
    controls (getModAmount, getSingleModAmount) and the transport hooks. Engines are built and
    prepared on the message thread and then run on the audio thread, where nothing allocates. */
class QoModEngineBase : public juce::dsp::ProcessorBase
{
public:
    /** [message thread] */
    QoModEngineBase (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);
    ~QoModEngineBase() override;

    /** Stores the spec; the gate gain gets its 10 ms ramp and stands at 1.
        [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Writes the engine's channels for the context's block length; the audio is only read.
        [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** [audio thread] */
    void reset() override {}

    /** Output level ramp of 512 samples (fewer below 8 kHz) and gate ramp of 10 ms, both from 0.
        [message thread, from prepare] */
    virtual void prepareSliders();

    /** Both ramps jump to their targets. [audio thread] */
    virtual void resetSliders();

    /** Hands display values to the editor after every block. [audio thread] */
    virtual void updateDispSig() {}

    /** Aligns the engine's phase to the host position, in quarter notes. [audio thread] */
    virtual void syncToHost (float ppqPosition, bool force) { juce::ignoreUnused (ppqPosition, force); }

    /** The host position moved back during playback. [audio thread] */
    virtual void loopBackToStart() {}

    /** Takes the view of the modulation signal block. [message thread, before the engine runs] */
    void setModSigBlk (const juce::dsp::AudioBlock<float>& block) noexcept { modBlock = block; }

    ModId getModId() const noexcept { return modId; }
    int getIndex() const noexcept { return index; }

    /** The channels of the modulation block this engine writes. [any thread] */
    juce::Range<int> getOutputChannels() const noexcept { return outputChannels; }

protected:
    /** Fades the engine's output with its control-sequencer track: call at the end of process(),
        once the output is complete. While the sequencer is on and `gateTrack` names one of its
        tracks, the gate gain moves toward the track's gate state and scales the output channels
        from the track's change offset to the end of the block; the samples before the offset
        stay as they are. [audio thread] */
    void applyCtrlSeqGate (int gateTrack, int blockLength) noexcept;

    /** The same for a subset of the output channels: bit k of gatedOutputs names the k-th output
        channel. The gate ramp advances once per sample, whatever the number of channels, so
        every gated channel gets the same gain curve. [audio thread] */
    void applyCtrlSeqGate (int gateTrack, int blockLength, unsigned gatedOutputs) noexcept;

    /** The engine's output channels of the modulation block, from the view's first sample for
        a block of n samples (no further than the view reaches); empty until the rack lent the
        block. [audio thread] */
    juce::dsp::AudioBlock<float> getOutputBlock (int n) const noexcept;

    /** The curves getModAmount reads a rate control's modulation through: the free rate's, or
        the tempo-synced division's. */
    static constexpr int freeRateCurve = 0, syncedRateCurve = 1;

    /** The modulation of a modulator control: both assignments, read at sample 35.
        [audio thread] */
    float getModAmount (const MyParam<float>& control, int blockLength, int curveIndex) const noexcept;

    /** The modulation of a control that takes only its first assignment, through curve 0, read
        at sample 35. [audio thread] */
    float getSingleModAmount (const MyParam<float>& control, int blockLength) const noexcept;

    /** A control's value plus its first assignment's modulation, clamped to low..high.
        [audio thread] */
    float getSingleModulated (const MyParam<float>& control, int blockLength, float low, float high) const noexcept;

    /** The start of an engine's block: its output channels for the block (as getOutputBlock),
        or an empty block when there is nothing more to do: no samples, or the unit is off, in
        which case its channels have been zeroed. [audio thread] */
    juce::dsp::AudioBlock<float> beginOutput (bool power, int blockLength) const noexcept;

    /** Length in samples of the modulators' 512-sample ramps: 512 at 8 kHz and above,
        proportionally fewer below. */
    int shortRampSteps() const noexcept;

    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::SharedResourcePointer<Scurve> curves;
    Ramp gateGain;
    const ModId modId;
    const int index;
    /** Looked up once: the rack and the engine ask for them several times per block. */
    const juce::Range<int> outputChannels;
    juce::dsp::ProcessSpec spec {};
    juce::dsp::AudioBlock<float> modBlock;
    bool loopBack = false;
    bool needsSync = true;
    double rampTime = 0.01;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;
    Ramp outputLevel;

    static constexpr int modSampleIndex = 35;
    /** The range most modulator controls are clamped to after their modulation. */
    static constexpr float minControl = 1.0e-7f;
    static constexpr float maxControl = 0.9999999f;
    /** The most channels one unit writes (a macro unit's four). */
    static constexpr int maxOutputChannels = 4;

private:
    int gateRampSteps() const noexcept;

    JUCE_DECLARE_NON_COPYABLE (QoModEngineBase)
};
