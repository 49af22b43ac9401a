#pragma once

#include "gui/mod/ModSwitchRow.h"

/** The random unit's "Bi" (bipolar) and "Lin" (linear glide between the random points)
    switches, head + "c0" and "d0". [message thread] */
class SahCtrlButtonPanel : public ModSwitchRow
{
public:
    SahCtrlButtonPanel();
};
