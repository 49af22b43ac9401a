#pragma once

#include "dsp/QoLfoDelayBase.h"
#include "engine/fx/QoDelayControls.h"
#include "engine/fx/QoFxEngineBase.h"

/** Base of the modulated and multi-tap delay units, which drive a core of their own
    (QoModDelay, QoMTapDelay) from the shared delay controls: time (at most one second), L-R
    offset, feedback, loop filters, mix, input level, invert, reverse and ducking. A unit adds
    its own controls in applyOwnControls().

    While the power is off the core keeps running with its last settings and a mix of 0;
    switching the power on resets the unit. The unit is gated by its track whatever its power. */
class QoLfoDlEngineBase : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoLfoDlEngineBase (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse,
                       const DelayDataBase& recordToUse, QoLfoDelayBase& coreToUse);

    /** Stores the spec, prepares the core (prepareCore) and the cutoff ramps, then resets.
        [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Resets the core, snaps the gate and cutoff ramps, then the unit's own reset.
        [audio thread] */
    void reset() override;

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

protected:
    /** Prepares the core. [message thread] */
    virtual void prepareCore (const juce::dsp::ProcessSpec& spec) { core.prepare (spec); }

    /** What the unit resets besides the core. [audio thread] */
    virtual void resetUnit() noexcept {}

    /** Writes the unit's own controls into the core, calling its update() after each group.
        [audio thread] */
    virtual void applyOwnControls (int blockLength) noexcept = 0;

    const DelayDataBase& record;

private:
    void updateParams (int blockLength) noexcept;

    QoLfoDelayBase& core;
    qoDelayControls::LoopCutoff highPassCutoff { qoDelayControls::highPassLowHz, qoDelayControls::highPassHighHz };
    qoDelayControls::LoopCutoff lowPassCutoff { qoDelayControls::lowPassLowHz, qoDelayControls::lowPassHighHz };
};
