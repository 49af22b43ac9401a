#pragma once

#include "gui/mod/ModSwitchRow.h"

/** The LFO's four switches: "Bi" (bipolar, head + "c0"), "Phi" (inverted, "d0"), "Exp"
    (squared, "e0") and "Sat" (saturated, "f0"). [message thread] */
class LfoCtrlButtonPanel : public ModSwitchRow
{
public:
    enum Switch { bipolar, invert, square, saturate };

    LfoCtrlButtonPanel();
};
