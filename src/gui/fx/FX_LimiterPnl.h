#pragma once

#include "gui/fx/FX_KnobColumnPanel.h"

/** The LIMITER unit (FxId 30): Threshold (−6 to 0 dB), input gain (±12 dB) and Release (0.1 to
    3000 ms). [message thread] */
class FX_LimiterPnl : public FX_KnobColumnPanel
{
public:
    FX_LimiterPnl (int fxId, FxDataHandler&);

    static juce::String thresholdText (double v);
    static juce::String releaseText (double v);
};
