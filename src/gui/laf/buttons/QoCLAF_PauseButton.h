#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The trigger and activation buttons of the time effects: a flat background, a grey frame
    while hovered or held, and the filled icon that "svgname" names ("pause" by default,
    "reverse", "repeat", "trig"). [message thread] */
class QoCLAF_PauseButton : public QoCLAF_Base
{
public:
    QoCLAF_PauseButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
