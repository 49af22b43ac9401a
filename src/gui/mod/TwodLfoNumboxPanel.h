#pragma once

#include "gui/mod/ModKnobBlock.h"

/** The 2D LFO's "Shape" (head + "l") and "Size" ("m") number boxes, one modulation slot each;
    a change redraws the figure. [message thread] */
class TwodLfoNumboxPanel : public ModKnobBlock
{
public:
    TwodLfoNumboxPanel();
    void resized() override { layOutColumn (0.45f, 0.05f); }
};
