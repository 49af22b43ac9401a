#pragma once

#include "gui/mod/ModKnobBlock.h"

/** The envelope follower's four knobs, two modulation slots each: "In Gain" (head + "d") and
    "Delay" ("g") above, "Rise" ("e") and "Fall" ("f") below. [message thread] */
class Mod_EnvfNumboxPanel : public ModKnobBlock
{
public:
    enum Knob { inGain, rise, fall, delay };

    Mod_EnvfNumboxPanel();
    void resized() override;
};
