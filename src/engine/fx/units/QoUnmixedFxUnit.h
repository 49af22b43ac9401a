#pragma once

#include "engine/fx/QoFxEngineBase.h"

/** Base of the FX units without a dry/wet mixer of their own (utility, Haas, bass mono). They
    take the gating road also while their power is off, so that the input passes around them.

    While such a unit is not gated its gate gains stand where an ungated unit is (its input
    whole, no copy), so the road always starts with an 8 ms fade from the processed signal;
    left at their initial 0, the unit's output would drop out at once and the copy fade in from
    silence. */
class QoUnmixedFxUnit : public QoFxEngineBase
{
public:
    using QoFxEngineBase::QoFxEngineBase;

    /** The base's sliders, with the gate gains at the ungated state. [message thread, from prepare] */
    void prepareSliders() override
    {
        QoFxEngineBase::prepareSliders();
        holdUngated();
    }

protected:
    /** The gating road's top for a unit without a mixer; returns whether the unit is gated
        (call endGate after processing if so). [audio thread] */
    bool beginUnmixedGate (juce::dsp::AudioBlock<float> block, int track, bool powerOn) noexcept
    {
        if (beginGate (block, track, GatePower::bypassedWhileOff, powerOn))
            return true;
        holdUngated();
        return false;
    }

private:
    void holdUngated() noexcept
    {
        unitInputGain.setCurrentAndTargetValue (1.0f);
        gateCopyGain.setCurrentAndTargetValue (0.0f);
    }
};
