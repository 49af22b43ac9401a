#pragma once

#include "gui/fx/FX_ValueBoxPanelBase.h"

/** The BASSMONO unit (FxId 36): the frequency below which the signal is mono, and that mono part's
    gain. [message thread] */
class FX_BassMonoPanl : public FX_ValueBoxPanelBase
{
public:
    FX_BassMonoPanl (int fxId, FxDataHandler&);

    /** f = 50.09 × (500.1 / 50.09)^v Hz: tenths cut off below 100 Hz, whole hertz above. */
    static juce::String frequencyText (double v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BassMonoPanl)
};
