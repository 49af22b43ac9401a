#pragma once

#include "dsp/filters/QoVowelFilter2.h"
#include "engine/fx/QoFxEngineBase.h"

/** The vowel unit ("FORMANT", FxId 18): the vowel filter (three formant band-passes tuned to
    one of five vowels in one of three voices, or morphing through three vowels), then a gain
    stage (−10..+10 dB), raised by 1.2 and mixed with the dry input by a mixer of its own
    (square-root 3 dB rule).

    Its power switch goes through that mixer: switched off, the unit keeps filtering while its
    output fades to dry; switched on again, it starts from a cleared state. The control
    sequencer gates it whatever its power. */
class QoVowelEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoVowelEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Ends the gate, gain and mixer ramps, clears the filter and the mixer's dry delay.
        [audio thread] */
    void reset() override;

    /** Keeps the rack's dry block for the mixer. [message thread] */
    void setDryBlk (juce::dsp::AudioBlock<float>& block) override { mixer.setDryBlock (block); }

    /** The vowel played for a vowel control: value + 4.5 · modulation, truncated toward zero
        and held to 0..4. [any thread] */
    static int vowelIndex (float value, float modulation) noexcept;

    /** [audio thread, or any thread while the unit does not run] */
    const QoVowelFilter2& getFilter() const noexcept { return chain.get<0>(); }

private:
    static constexpr int curveIndex = 0;

    void updateParams (int blockLength) noexcept;

    juce::dsp::ProcessorChain<QoVowelFilter2, juce::dsp::Gain<float>> chain;
    UnitMixer mixer;
};
