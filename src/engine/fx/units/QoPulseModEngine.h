#pragma once

#include "dsp/QoPulseMod.h"
#include "engine/fx/units/QoDistEngineBase.h"
#include "engine/fx/units/QoOutputStage.h"

/** The pulse-modulator unit ("PULSEMOD", FxId 24): an optional rectifier ("----", "Half Rect",
    "Full Rect") and a repeating seven-step gain envelope at twice the host rate, its step length
    from "PW" and its tail from "Train" (both note-scaled), its level from "Amp"; then an output
    gain of −12..+12 dB, the post-filter pair (the high-pass stays at 20 Hz or above) and the
    unit's own mix. */
class QoPulseModEngine : public QoDistEngineBase
{
public:
    /** [message thread] */
    QoPulseModEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread, or any thread while the unit does not run] */
    const QoPulseMod& getPulse() const noexcept { return pulse; }

protected:
    Switches viewSwitches() const noexcept override;
    void prepareStages (const juce::dsp::ProcessSpec& spec) override;
    void resetStages() noexcept override;
    float stageLatency() const noexcept override { return pulse.getLatency(); }
    void readControls (int blockLength) noexcept override;
    void processStages (juce::dsp::AudioBlock<float> block) noexcept override;

private:
    QoPulseMod pulse;
    QoOutputStage output;
};
