#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The option switches of the modulator and effect panels: a thin rounded box, filled while
    on, holding the icon that the caption selects ("Sync", "Dice", "inv", ...), or for "Bi" a
    "+" and a "-" split by a diagonal. "----" is an inactive caption: no hover ring, always off.
    Reads "outlinecolor" (0xff808080). [message thread] */
class QoCLAF_LfoButton : public QoCLAF_Base
{
public:
    QoCLAF_LfoButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
