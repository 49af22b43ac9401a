#pragma once

#include "gui/mod/ModKnobBlock.h"

/** The LFO's extra column, shown with "Show": Phase (head + "l"), Offset ("m"), Smooth ("n")
    and Level ("o"), one modulation slot each; all but Smooth redraw the waveform display.
    [message thread] */
class Mod_LfoExpansionPanel : public ModKnobBlock
{
public:
    enum Knob { phase, offset, smooth, level };

    Mod_LfoExpansionPanel();
    void resized() override { layOutColumn (0.22f, 0.023f); }
};
