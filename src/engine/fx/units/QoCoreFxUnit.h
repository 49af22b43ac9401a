#pragma once

#include "engine/fx/FxLfoSync.h"
#include "engine/fx/QoFxEngineBase.h"
#include "model/fx/FxDataHandler.h"

/** An FX unit that maps its record and its modulation to one DSP core once per block and runs
    the core in place; the core mixes its own dry and wet signal. The unit is gated by its
    control-sequencer track whatever its power: while the power is off the core keeps running
    and fades to dry (each unit's updateParams says how), and the first block with the power
    back resets the unit.

    Built and prepared on the message thread; everything else runs on the audio thread and
    never allocates. */
template <typename Core, typename Record, Record FxDataHandler::*recordField>
class QoCoreFxUnit : public QoFxEngineBase
{
public:
    /** [message thread] */
    QoCoreFxUnit (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
        : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse)
    {
    }

    /** Stores the spec, sets up the gate ramps, prepares the core, then reset().
        [message thread, while the unit is not running] */
    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        QoFxEngineBase::prepare (newSpec);
        prepareSliders();
        core.prepare (newSpec);
        reset();
        prepared = true;
    }

    /** Ends the gate ramps and resets the core (delay lines cleared, smoothers at their
        targets). [audio thread] */
    void reset() override
    {
        QoFxEngineBase::reset();
        core.reset();
    }

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override
    {
        if (context.isBypassed)
            return;

        auto& block = context.getOutputBlock();
        const auto& r = record();
        const auto gated = beginGate (block, r.ctrlSeqTrack, GatePower::gatedWhateverPower, r.power);
        updateParams ((int) block.getNumSamples());
        processCore (context);
        if (gated)
            endGate (block);
    }

protected:
    /** The smallest value of most controls once modulated. */
    static constexpr float minControl = 0.00001f;

    const Record& record() const noexcept { return fxData.*recordField; }

    /** The power road of a core with a `mix` field and update(): while the power is off the
        core's mix goes to 0 (it keeps running and fades to dry) and false is returned; the
        first block with the power back resets the unit. [audio thread] */
    bool followPowerThroughMix() noexcept
    {
        if (followPower (record().power, true))
            return true;
        core.mix = 0.0f;
        core.update();
        return false;
    }

    /** The tempo-synced rate of the core's LFO this block, for a record with the sync
        controls: the free-rate control's modulation (curve 1) and the clock type, at the
        division given. [audio thread] */
    float syncedRateHz (QoStereoPhasor& lfo, int division, int blockLength, float maxHz) noexcept
    {
        const auto& r = record();
        return FxLfoSync::syncedRateHz (lfo, seqData,
                                        { division, r.clockType, getModAmount (r.rate, blockLength, 1), r.rate.isModulated, maxHz });
    }

    /** Writes this block's settings into the core. [audio thread] */
    virtual void updateParams (int blockLength) noexcept = 0;

    /** Runs the core on the (gated) block. [audio thread] */
    virtual void processCore (const juce::dsp::ProcessContextReplacing<float>& context) noexcept { core.process (context); }

    Core core;
};
