/*
 * Supplies captions, tooltips and id suffixes for the four LFO switches, in the order of the
 * Switch enum.
 */
#include "gui/mod/LfoCtrlButtonPanel.h"

LfoCtrlButtonPanel::LfoCtrlButtonPanel()
    : ModSwitchRow ({ { "Bi", "Bipolar switch, output signal becomes -1 ~ +1 range", "c0" },
                      { "Phi", "Invert the waveform", "d0" },
                      { "Exp", "Squares the output signal", "e0" },
                      { "Sat", "Saturates the output signal", "f0" } },
                    0.2f, 0.06f)
{
}
