#pragma once

#include "dsp/QoGrainShifter2.h"
#include "engine/fx/QoDlEngineBase.h"

/** The grain delay (FxId 2): the shared delay with a grain pitch shifter either on the signal
    entering the delay (position A: every repeat carries one shift) or inside the feedback loop
    (position B: every repeat is shifted again). In normal routing its feedback enters the line
    with a plus sign, where the base subtracts it. */
class QoGrnDlEngine : public QoDlEngineBase
{
public:
    /** [message thread] */
    QoGrnDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** The pitch ratio − 1 of tune (semitones, ±12, twelve per unit of modulation) and fine
        (0..1, ±half a semitone about 0.5). */
    static float pitchRatioMinusOne (float tune, float fine) noexcept;

private:
    void prepareUnit (const juce::dsp::ProcessSpec& spec) override;
    void resetUnit() noexcept override;
    void shapeInput (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void runDelayLoops (juce::dsp::AudioBlock<float> block) noexcept override;

    const GrnDlData& grainRecord;
    bool rearm = false;        // grain was off: reset the shifter when it comes back
    bool shiftInLoop = false;  // this block shifts inside the loop (position B)
    QoGrainShifter2 shifter;
};
