#pragma once

#include "gui/fx/FX_ValueBoxPanelBase.h"

/** The UTILITY unit (FxId 34): gain, pan and stereo width as three value boxes. [message thread] */
class FC_UtilityPanl : public FX_ValueBoxPanelBase
{
public:
    FC_UtilityPanl (int fxId, FxDataHandler&);

    /** "C" at exactly 0.5, else "L: " or "R: " and floor(|200 v − 100|). */
    static juce::String panText (double v);
    /** The nearest whole of 200 v and " %". */
    static juce::String widthText (double v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FC_UtilityPanl)
};
