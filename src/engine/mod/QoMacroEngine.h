#pragma once

#include "engine/mod/QoModEngineBase.h"

#include <array>

struct MacroData;

/** A group of four macros (ModId 40: macros 1..4 on channels 40..43; ModId 41: macros 5..8 on
    channels 44..47), as many as the group shows. A macro in knob mode outputs its knob
    smoothed over 512 samples (fewer below 8 kHz), one in button mode 1 from a value of 0.5 on,
    else 0; bipolar macros are centred on 0. The group's first macro's track gates every written
    channel with one gain curve. */
class QoMacroEngine : public QoModEngineBase
{
public:
    /** [message thread] */
    QoMacroEngine (ModId id, int indexInType, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [message thread, while the engine is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** The knobs jump to their targets. [audio thread] */
    void reset() override;

    static constexpr int macrosPerGroup = 4;

private:
    /** Writes one macro's channel; false when its mode leaves the channel alone. */
    bool writeMacro (const MacroData& macro, Ramp& knob, juce::dsp::AudioBlock<float> out, int blockLength) noexcept;

    std::array<Ramp, macrosPerGroup> knobs;
};
