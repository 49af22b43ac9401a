#pragma once

#include "gui/fx/FX_KnobColumnPanel.h"

/** The RING MOD unit (FxId 42): modulation frequency (1 Hz to 10 kHz on an exponential scale),
    the left-right offset (±100) and Mix. [message thread] */
class FX_RingModPnl : public FX_KnobColumnPanel
{
public:
    FX_RingModPnl (int fxId, FxDataHandler&);

    /** The frequency at v through a 128-point table of 1 + 10000 (7500^v − 1) / 7499 Hz, in Hz
        below 1000 and kHz above. */
    static juce::String frequencyText (double v);
};
