#pragma once

#include "dsp/QoPluckResonator2.h"
#include "engine/fx/QoDlEngineBase.h"

/** The resonator delay (FxId 3): the shared delay with a tuned pluck resonator on the signal
    entering it: the input rings at a note (C0 to C6, four octaves per unit of modulation) with
    a decay of up to one second and a colour, and the delay repeats the result. With the
    resonator off it is the simple delay.

    The resonator rings on across the unit's resets; it is cleared only when it is switched on
    again after being off. */
class QoResoDlEngine : public QoDlEngineBase
{
public:
    /** [message thread] */
    QoResoDlEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** The resonator, for reading its tuning. */
    const QoPluckResonator2& getResonator() const noexcept { return resonator; }

private:
    void prepareUnit (const juce::dsp::ProcessSpec& spec) override;
    void shapeInput (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;

    const ResoDlData& resoRecord;
    bool rearm = false; // the resonator was off: clear it when it comes back
    QoPluckResonator2 resonator;
};
