#pragma once

#include "gui/fx/FX_DelaySectionPanelBase.h"

/** The modulated delay's panel ("F_B3_"): the shared delay controls and a "Modulation" section
    of Rate "p", Depth "q", Stereo "r" and a placeholder knob "s" that stays disabled.
    [message thread] */
class FX_ModDLPnl : public FX_DelaySectionPanelBase
{
public:
    FX_ModDLPnl (int fxId, FxDataHandler&);

protected:
    /** The caption across the header bar. */
    void layOutHeader (juce::Rectangle<int> header) override;
};
