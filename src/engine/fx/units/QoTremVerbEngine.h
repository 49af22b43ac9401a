#pragma once

#include "dsp/QoSmpTremolo.h"
#include "engine/fx/units/QoReverbUnitBase.h"

/** The tremolo reverb unit (FxId 33): the plate reverb with a tremolo, free or tempo-synced,
    before ("Pre") or after ("Post") the reverb. The dry samples are taken before the tremolo,
    so the unit's mix at 0 is dry in either position. */
class QoTremVerbEngine : public QoReverbUnitBase
{
public:
    /** [message thread] */
    QoTremVerbEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** The tremolo's wet proportion: its depth ramp's value, clamped to 0..1. */
    float getTremoloWet() const noexcept { return tremoloWet; }
    float getTremoloRateTarget() const noexcept { return tremolo.rate.getTargetValue(); }

private:
    const ReverbData& reverbRecord() const noexcept override;
    void prepareOwnStages (const juce::dsp::ProcessSpec& spec) override { tremolo.prepare (spec); }
    void resetOwnStages() override { tremolo.reset(); }
    void updateOwnControls (int blockLength) noexcept override;
    void runWet (Block block) noexcept override;

    /** Tempo-synced rate in Hz; re-aligns the LFO with the host while it plays. */
    float syncedRateHz (int blockLength) noexcept;

    QoSmpTremolo tremolo;
    float tremoloWet = 0.0f;
};
