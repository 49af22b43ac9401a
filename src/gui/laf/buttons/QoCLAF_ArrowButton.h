#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The shape editor's previous and next preset buttons: a background fill ("bgcolor", opaque
    black), the outlined state box and a filled chevron, left for the caption "<" exactly and
    right for any other. Reads "cornerfactor" (2.0) and "outlinecolor" (transparent).
    [message thread] */
class QoCLAF_ArrowButton : public QoCLAF_Base
{
public:
    QoCLAF_ArrowButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
