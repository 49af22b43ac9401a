#pragma once

#include "dsp/Scurve.h"
#include "model/MyParam.h"

#include <juce_dsp/juce_dsp.h>

class FilterEngineData;

/** Output stage of the filter section: pan, then level, from the section's pan and level
    controls with their modulation.

    The pan uses JUCE's square-root 3 dB rule, which boosts by √2 after the law: the centre gives
    unity on both channels and a hard side gives +3 dB on that side and silence on the other.
    The panner acts on two-channel blocks only; the level applies to any block. The level is the
    linear gain, ramped over 5 ms. */
class QoVorbel4_AmpEngine : public juce::dsp::ProcessorBase
{
public:
    /** [message thread] */
    explicit QoVorbel4_AmpEngine (FilterEngineData& filterDataToUse);
    ~QoVorbel4_AmpEngine() override;

    /** Centre pan, unity gain with a 5 ms ramp, both smoothers at the host rate.
        [message thread, while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Snaps the pan and level smoothers to their targets. [audio thread] */
    void reset() override;

    /** Takes the view of the modulation signal block.
        [message thread, while the audio thread is not running] */
    void setModSigBlk (const juce::dsp::AudioBlock<float>& block) noexcept { modBlock = block; }

private:
    float readControl (const MyParam<float>& control, int n) const noexcept;

    static constexpr double levelRampSeconds = 0.005;
    static constexpr int modSampleIndex = 128, modAssignments = 2, modCurve = 0;

    juce::SharedResourcePointer<Scurve> curves;
    juce::dsp::ProcessSpec spec {};
    juce::dsp::AudioBlock<float> modBlock;
    juce::dsp::Panner<float> panner;
    juce::dsp::Gain<float> gain;
    FilterEngineData& filterData;

    JUCE_DECLARE_NON_COPYABLE (QoVorbel4_AmpEngine)
};
