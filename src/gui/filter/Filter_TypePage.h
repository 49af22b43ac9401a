#pragma once

#include "gui/base/QoGuiBase.h"

#include <juce_data_structures/juce_data_structures.h>

/** One filter type's editor as the filter section holds it behind its tab. The section calls
    nothing else of a page: it shows the page of the current type, enables and disables it with
    the filter's power, tells it when it became the shown type, and hands it its child of a
    recalled main-filter state. [message thread] */
class Filter_TypePage : public QoGuiBase
{
public:
    /** The page became (or stayed) the shown type: link every modulation slot to the editor's
        indicator values and refresh the displays. */
    virtual void pageShown() = 0;

    /** Recalls the page's child of a main-filter state ("svf", "bp3", "dual", "xover",
        "formant" or "reso"): every stored value is set through its control, each missing one to
        its default, and every recalled knob loses its modulation assignments. */
    virtual void loadStateFromVt (juce::ValueTree child) = 0;
};
