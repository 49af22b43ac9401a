#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The tempo-sync switch: a filled box with a thin outline and a metronome, coloured by the
    switch state. Reads "corner" (0) and "outlinecolor" (0xff101010, its alpha replaced: 0.6, or
    opaque while hovered). The caption is never shown. [message thread] */
class QoCLAF_SyncButton : public QoCLAF_Base
{
public:
    QoCLAF_SyncButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
