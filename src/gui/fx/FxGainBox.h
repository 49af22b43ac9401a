#pragma once

#include "gui/fx/FxPanelMakers.h"

/** The number boxes in the dark box across the top of the pulse modulator and OD/distortion
    panels: the makers' number box, framed in 0xFF686868, its arc outline theme 3 darker(0.3),
    its value bar theme 35 brighter(0.5) at alpha 0x1A, text at 0.72 of its height; unlike the
    makers' boxes it keeps JUCE's own velocity drag and the look's clear box, through which the
    dark box shows. [message thread] */
namespace FxGainBox
{
void make (FxPanelMakers&, juce::Slider&, const juce::String& name, const juce::String& tooltip);
}
