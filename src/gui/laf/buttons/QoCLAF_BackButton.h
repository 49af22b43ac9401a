#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The gate sequencer's direction toggle: the outlined state box with a filled left chevron in
    place of the caption. Reads "cornerfactor" (2.0), "outlinecolor" (transparent) and "scale"
    (1.0, about the icon area's centre). [message thread] */
class QoCLAF_BackButton : public QoCLAF_Base
{
public:
    QoCLAF_BackButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
