#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/widgets/QoModulatableKnob.h"

/** One modulatable knob of an FX unit panel as a table row: its caption, tooltip, property
    letter, binding default and value text. [message thread] */
struct FxKnobTableRow
{
    const char* caption;
    const char* tooltip;
    char letter;
    float defaultValue;
    juce::String (*text) (double);
    /** Drawn from its centre ("biflag"). */
    bool bipolar = false;
};

namespace FxKnobTableRows
{
/** Binds knob to head + the row's letter over 0 .. 1 with the row's default, then gives it the
    row's value text (where the row has one) and its bipolar drawing. */
void bind (QoModulatableKnob& knob, const FxKnobTableRow& row, juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);
} // namespace FxKnobTableRows
