#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/fx/FxPanelMakers.h"

/** One modulatable knob of an FX unit panel under its caption, as data: the panel's constructor
    makes it and its prepareParams binds it from the same row. [message thread] */
struct FxKnobRow
{
    const char* caption;
    const char* tooltip;
    /** The knob's properties are head + letter + slot digit. */
    char letter;
    float defaultValue;
    /** Drawn from the centre ("biflag"). */
    bool bipolar;
    juce::String (*text) (double);

    /** The caption at captionSize and the knob named by it, with its tooltip and value-text size. */
    void make (FxPanelMakers&, juce::Label& caption, QoModulatableKnob&, float captionSize, double textSize) const;
    /** Binds the knob to head + letter over 0 .. 1 and installs its value text, where the row has
        one (a panel may give a knob a text of its own). */
    void bind (QoModulatableKnob&, juce::ValueTree unitTree, const juce::String& head, QoParamAttacher&) const;
};
