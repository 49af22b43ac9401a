#pragma once

#include "dsp/filters/QoLinkwitzRiley.h"
#include "engine/fx/QoFxEngineBase.h"

/** The bass mono unit (FxId 36): splits the signal at a crossover between 50 Hz and 500 Hz
    (Linkwitz-Riley, so the bands sum flat), makes the low band mono (equal-power sum) at its own
    level and adds the high band back. A one-channel block is split and summed but not mixed.
    No mixer of its own: while gated or while its power is off, its input fades out and a copy
    fades in around it. */
class QoBassMonoEngine : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoBassMonoEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** Sizes the four-channel band buffer. [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the filters, ends the gate, level and crossover ramps. [audio thread] */
    void reset() override;

private:
    static constexpr int lowBand = 0, highBand = 2; // first work channel of each band
    static constexpr int curveIndex = 0;
    static constexpr double crossoverRampSeconds = 0.0004; // in steps of one per block
    static constexpr double levelRampSeconds = 0.04;
    static constexpr float monoSumGain = 0.70710677f;

    /** 50 Hz at 0 to 500 Hz at 1, evenly on a log scale. */
    static float crossoverHz (float position) noexcept;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> crossover { 0.5f };
    float appliedCrossover = 0.5f; // the position the filters' cutoff was last set from
    QoLinkwitzRiley<float> lowPass, highPass;
    juce::dsp::Gain<float> lowLevel;
    juce::AudioBuffer<float> bands;
};
