#pragma once

#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoModSmoother.h"

/** The math modulator "MATH" (ModId 52..55): up to three channels of the modulation block, each
    scaled by its own level, joined left to right by two operators (add, subtract, multiply),
    clipped to −1..1, smoothed and scaled into channel ModId. It reads its sources as they stand
    when it runs: this block's values for units before it in the rack, the held ones for units
    after it. Its smooth and level controls take no modulation. */
class QoMathEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoMathEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Forgets the smoothed output. [audio thread] */
    void reset() override;

private:
    /** The channel of source number s (1..56), or nullptr for none (0) or a number naming no
        channel. */
    const float* sourceChannel (int source) const noexcept;

    QoModSmoother smoother;
};
