#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The buttons of the editor's top menu bar: a rounded box (square where connected), darkened
    and outlined while hovered or held, and the caption: "<", ">", "Menu", "Undo" and "Redo"
    as filled icons, "Bottom" as nothing, anything else as one line of text. While toggled the
    caption takes "svgoncolor" (0xff616263). Reads "fontsize" (0.65 of the height).
    [message thread] */
class QoCLAF_PresetButton : public QoCLAF_Base
{
public:
    QoCLAF_PresetButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
