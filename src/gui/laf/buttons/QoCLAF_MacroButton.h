#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** A macro's button: a rounded box inset from the edges, filled in the on or off colour and
    outlined in a darker shade of it, with the state word "ON"/"OFF" above the caption (the
    macro's number). [message thread] */
class QoCLAF_MacroButton : public QoCLAF_Base
{
public:
    QoCLAF_MacroButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};
