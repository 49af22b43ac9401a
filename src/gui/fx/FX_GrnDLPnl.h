#pragma once

#include "gui/fx/FX_DelaySectionPanelBase.h"

/** The grain delay's panel ("F_B1_"): the shared delay controls and a grain-shifter section,
    switched by "t0", with the A/B toggle "y0" (pitch shift on the output or in the feedback) and
    Tune "p" (−12 .. 12 semitones), Fine "q", Length "r" and Pitch Rnd "s". [message thread] */
class FX_GrnDLPnl : public FX_DelaySectionPanelBase
{
public:
    FX_GrnDLPnl (int fxId, FxDataHandler&);

protected:
    /** A square power toggle, the two-line caption, the A/B toggle flush right. */
    void layOutHeader (juce::Rectangle<int> header) override;
};
