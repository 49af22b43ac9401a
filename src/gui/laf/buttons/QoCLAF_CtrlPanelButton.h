#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The icon buttons of the shape and step-sequence editors' preset bar: a thin rounded box,
    filled while on, holding the icon that the caption names ("Menu", "Trash", "Dice") when
    "svg" is 1, or else the caption as text ("fontface" "Medium", "fontsize" 0.65). Reads
    "outlinecolor" (0xff808080). A disabled button or the caption "----" shows the box alone.
    [message thread] */
class QoCLAF_CtrlPanelButton : public QoCLAF_Base
{
public:
    QoCLAF_CtrlPanelButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
