#pragma once

#include "dsp/QoClip.h"
#include "engine/fx/units/QoDistEngineBase.h"
#include "engine/fx/units/QoOutputStage.h"

/** The clipper unit ("CLIPPER", FxId 21): a drive of 0..12 dB into one of four clipping curves
    ("Hard", "Soft", "Cubic", "Sine") at twice the host rate, an output gain of −12..+12 dB,
    the post-filter pair (the high-pass stays at 20 Hz or above) and the unit's own mix. */
class QoClipperEngine : public QoDistEngineBase
{
public:
    /** [message thread] */
    QoClipperEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** [audio thread, or any thread while the unit does not run] */
    const QoPostFilters& getPostFilters() const noexcept { return output.getPostFilters(); }

protected:
    Switches viewSwitches() const noexcept override;
    void prepareStages (const juce::dsp::ProcessSpec& spec) override;
    void resetStages() noexcept override;
    float stageLatency() const noexcept override { return clip.getLatency(); }
    void readControls (int blockLength) noexcept override;
    void processStages (juce::dsp::AudioBlock<float> block) noexcept override;

private:
    juce::dsp::Gain<float> driveGain;
    QoClip clip;
    QoOutputStage output;
};
