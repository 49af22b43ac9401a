#pragma once

#include "dsp/QoWavefolder.h"
#include "engine/fx/units/QoDistEngineBase.h"
#include "engine/fx/units/QoOutputStage.h"

/** The wavefolder unit ("FOLDDIST", FxId 23): three cascaded folds at twice the host rate, their
    depth set by the drive (fold gain 0.025 to 1.02 along x^1.3, an overall gain of about 1.55
    at drive 0), an output gain of −12..+12 dB, the post-filter pair (the high-pass stays at
    20 Hz or above) and the unit's own mix. The drive it used, modulation included, goes to the
    panel through the record. */
class QoWavefolderEngine : public QoDistEngineBase
{
public:
    /** [message thread] */
    QoWavefolderEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** The fold gain of a drive position: 0.025 + 0.995 · x^1.3 (table, linear interpolation).
        [any thread, once constructed] */
    float foldGainFor (float position) const noexcept;

    /** [audio thread, or any thread while the unit does not run] */
    const QoWavefolder& getFolder() const noexcept { return folder; }

protected:
    Switches viewSwitches() const noexcept override;
    void prepareStages (const juce::dsp::ProcessSpec& spec) override;
    void resetStages() noexcept override;
    float stageLatency() const noexcept override { return folder.getLatency(); }
    void readControls (int blockLength) noexcept override;
    void processStages (juce::dsp::AudioBlock<float> block) noexcept override;

private:
    QoWavefolder folder;
    QoOutputStage output;
};
