#pragma once

#include "dsp/QoChorus.h"
#include "engine/fx/units/QoReverbUnitBase.h"

/** The modulated reverb unit (FxId 32): the plate reverb with chorus-style modulation, either
    on the diffused input ("Input": a chorus of set depth and a barely moving tank) or inside
    the tail ("Tail": a faint chorus and the tank's taps swept by the depth control). The chorus
    runs between the diffuser and the tank. */
class QoModVerbEngine : public QoReverbUnitBase
{
public:
    /** [message thread] */
    QoModVerbEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    const QoChorus& getChorus() const noexcept { return chorus; }

private:
    const ReverbData& reverbRecord() const noexcept override;
    void prepareOwnStages (const juce::dsp::ProcessSpec& spec) override;
    void resetOwnStages() override { chorus.reset(); }
    void updateOwnControls (int blockLength) noexcept override;
    void runWet (Block block) noexcept override;

    QoChorus chorus;
};
