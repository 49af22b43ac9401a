/*
 * Supplies the shared switch row with two switches: label, tooltip and key suffix.
 */
#include "gui/mod/SahCtrlButtonPanel.h"

SahCtrlButtonPanel::SahCtrlButtonPanel()
    : ModSwitchRow ({ { "Bi", "Bipolar switch, output signal becomes -1 ~ +1 range", "c0" },
                      { "Lin", "Linear interpolation between points", "d0" } },
                    0.33f, 0.2f)
{
}
