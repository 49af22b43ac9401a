#pragma once

#include "gui/mod/ModKnobBlock.h"

/** The random unit's "Smooth" (head + "l") and "Output" ("m") number boxes, one modulation slot
    each, in a column. [message thread] */
class Mod_SahNumboxPanel : public ModKnobBlock
{
public:
    Mod_SahNumboxPanel();
    void resized() override { layOutColumn (0.45f, 0.05f); }
};
