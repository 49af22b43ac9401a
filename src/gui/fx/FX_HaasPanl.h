#pragma once

#include "gui/fx/FX_ValueBoxPanelBase.h"

/** The HAAS unit (FxId 35): one bipolar delay, its side of the centre the delayed channel and its
    distance the time up to 40 ms. [message thread] */
class FX_HaasPanl : public FX_ValueBoxPanelBase
{
public:
    FX_HaasPanl (int fxId, FxDataHandler&);

    /** "---" at exactly 0.5, else "L: " or "R: ", floor(|80 v − 40|) and " ms". */
    static juce::String delayText (double v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_HaasPanl)
};
