#pragma once

#include <juce_core/juce_core.h>

/** One modulatable knob of an FX unit panel as a table row: its caption, tooltip, property
    letter, binding default and value text. [message thread] */
struct FxKnobRow
{
    const char* caption;
    const char* tooltip;
    char letter;
    float defaultValue;
    juce::String (*text) (double);
    /** Drawn from its centre ("biflag"). */
    bool bipolar = false;
};
