#pragma once

#include "dsp/QoDucker_Engine.h"
#include "dsp/filters/QoTptOnePole.h"
#include "dsp/reverb/DattoroDiffuser.h"
#include "dsp/reverb/DattoroTank.h"
#include "engine/fx/QoFxEngineBase.h"

struct ReverbData;

/** What the three plate reverb units share: a first-order high-pass and low-pass, the plate's
    diffuser and tank and an output gain, the unit's own square-root 3 dB mixer, and ducking of
    the wet signal by the unit's input. Once per block it reads the shared controls (pre-delay,
    high damping, decay, high-pass, low-pass, gain, mix) of the unit's record; each unit adds
    its own controls (updateOwnControls) and arranges its signal path (runWet) from the stages.

    The unit is gated by its sequencer track whatever its power. While the power is off the
    reverb keeps running with its last settings and a wet proportion of 0, so the dry path stays
    continuous; the first block with the power back resets it (clearing the tail).

    Ducking is computed from the block as it enters the unit, before the new ducking settings
    of the block are taken, so a change of those settings is heard one block later.

    Built and prepared on the message thread; everything else runs on the audio thread and
    never allocates. */
class QoReverbUnitBase : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoReverbUnitBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Gate ramps ended, cutoff ramps snapped, filters, diffuser, tank, gain, mixer and ducker
        cleared (the pre-delay line keeps its contents). [audio thread] */
    void reset() override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Keeps the rack's dry block as the mixer's dry storage. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

    float getWetProportion() const noexcept { return wetProportion; }
    float getLowPassCeiling() const noexcept { return lowPassCeiling; }
    float getHighPassCutoff() const noexcept { return highPass.getCutoffFrequency(); }
    float getLowPassCutoff() const noexcept { return lowPass.getCutoffFrequency(); }
    const DattoroDiffuser& getDiffuser() const noexcept { return diffuser; }
    const DattoroTank& getTank() const noexcept { return tank; }
    const QoDucker_Engine& getDucker() const noexcept { return ducker; }
    bool isDucking() const noexcept { return duckingActive; }

protected:
    using Block = juce::dsp::AudioBlock<float>;

    /** The smallest value most controls take once modulated. */
    static constexpr float minControl = 0.00001f;
    static constexpr float maxControl = 0.999999f;

    /** The record holding the shared letters. */
    virtual const ReverbData& reverbRecord() const noexcept = 0;

    /** Prepares the unit's own stages. [message thread] */
    virtual void prepareOwnStages (const juce::dsp::ProcessSpec&) {}

    /** Resets the unit's own stages. [audio thread] */
    virtual void resetOwnStages() {}

    /** Reads the unit's own controls after the shared ones, while powered. [audio thread] */
    virtual void updateOwnControls (int blockLength) noexcept { juce::ignoreUnused (blockLength); }

    /** Runs the wet signal path in place; the plate runs input stage, then tail. [audio thread] */
    virtual void runWet (Block block) noexcept
    {
        runInputStage (block);
        runTail (block);
    }

    /** High-pass, low-pass and diffuser. [audio thread] */
    void runInputStage (Block block) noexcept;

    /** Tank and output gain. [audio thread] */
    void runTail (Block block) noexcept;

    /** The control's value plus its modulation (sample 128, both assignments). [audio thread] */
    float modulated (const MyParam<float>& control, int blockLength, int curveIndex = 0) const noexcept
    {
        return control.value + getModAmount (control, blockLength, curveIndex);
    }

    DattoroTank tank;

private:
    static constexpr float highPassLowHz = 20.0f, highPassHighHz = 1300.0f;
    static constexpr float lowPassLowHz = 300.0f, lowPassHighHz = 20000.0f;
    static constexpr double cutoffRampSeconds = 0.0004;

    void updateControls (const ReverbData& record, int blockLength) noexcept;
    void updateDucking (const ReverbData& record, Block block) noexcept;

    /** Moves a cutoff ramp (normalised 0..1) one step towards x and sets the filter's cutoff on
        an exponential scale from lowHz to highHz, only when something moved. */
    void glideCutoff (Ramp& ramp, QoTptOnePole<float>& filter, float x, float lowHz, float highHz) noexcept;

    bool duckingActive = false;
    QoDucker_Engine ducker;
    QoTptOnePole<float> highPass, lowPass;
    DattoroDiffuser diffuser;
    juce::dsp::Gain<float> outputGain;
    UnitMixer mixer;
    Ramp highPassRamp { 0.1f }, lowPassRamp { 0.99f };
    float lowPassCeiling = lowPassHighHz;
    float wetProportion = 0.0f;
};
