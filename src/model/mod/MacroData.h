#pragma once

#include "model/MyParam.h"
#include "model/mod/ModFieldDecoding.h"

/** One macro (head "M_H" + macro digit + "_"). Macros 0..3 belong to the macro unit of ModId 40
    and 4..7 to that of ModId 41; the knob and button values are also host parameters. */
struct MacroData
{
    int gateTrack = 0;
    bool on = true;                       ///< an off macro outputs 0
    bool bipolar = false;
    int mode = 0;                         ///< 0 the knob drives the output, 1 the button
    MyParam<float> knob {};
    MyParam<float> button {};
    int shownCount = 0;                   ///< macros shown by the unit; read from its first macro

    /** Stores one property value by field letter; unknown letters change nothing.
        [message thread, or the host's parameter thread for the knob and button] */
    qo::modfield::Effect decode (juce::juce_wchar letter, const juce::String& name, float value) noexcept;
};
