#pragma once

#include "dsp/QoCompressor.h"
#include "engine/fx/QoFxEngineBase.h"

/** The compressor unit (FxId 27): the QoCompressor core, then make-up and output gain, blended
    with its input by its own dry/wet mixer. Its threshold, ratio, attack and release controls
    each glide one step per block over floor (0.001 × sample rate) blocks. After every block it
    hands the panel the block's input peak (× 0.65) through the record's level history and the
    gain reduction (1 − the block's largest gain) through `dispGain`.

    While its power is off it fades to dry through its mixer and keeps running with its last
    settings; the control sequencer gates it only while its power is on. */
class QoCompEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoCompEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the gate, control, output and mix ramps, takes the ratio and times from the
        controls' targets (the threshold stays) and clears the core. [audio thread] */
    void reset() override;

    /** The mixer keeps its dry samples in the rack's dry block. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

private:
    /** Threshold in dB of a 0..1 control: 66 · x^0.7 − 60 (−60 to +6 dB). */
    static float thresholdDecibels (float control) noexcept;

    /** Automatic make-up gain: (1 − 1/ratio) / (2 · threshold), kept within 1..100. */
    static float makeUpGain (float ratio, float linearThreshold) noexcept;

    /** The law of a 0..1 control: ratio 1 + 9 · E(x), attack 1 + 499 · E(x) ms and release
        8.5 + 1191.5 · E(x) ms, with E(x) = (20^x − 1) / 19 from the shared table. */
    float ratioAt (float control) const noexcept;
    float attackSecondsAt (float control) const noexcept;
    float releaseSecondsAt (float control) const noexcept;

    static constexpr int levelCurve = 1, mixCurve = 0;
    static constexpr double controlRampSeconds = 0.001; // in steps of one per block
    static constexpr float levelScale = 0.65f;

    void updateParams (int blockLength) noexcept;
    void applyTimes() noexcept;

    QoCompressor core;
    Ramp thresholdControl, ratioControl, attackControl, releaseControl;
    juce::dsp::Gain<float> outputGain;
    UnitMixer mixer;
};
