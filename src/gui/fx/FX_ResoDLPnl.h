#pragma once

#include "gui/fx/FX_DelaySectionPanelBase.h"

/** The resonator delay's panel ("F_B2_"): the shared delay controls and a "Resonator" section,
    switched by "t0", of Note "p" (0 .. 72), Fine "q", Decay "r" and Color "s". [message thread] */
class FX_ResoDLPnl : public FX_DelaySectionPanelBase
{
public:
    FX_ResoDLPnl (int fxId, FxDataHandler&);

protected:
    /** The power toggle at the left of the bar, the caption after it. */
    void layOutHeader (juce::Rectangle<int> header) override;
};
