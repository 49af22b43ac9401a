#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The rotation-direction pair: a framed box holding a filled ring arrow, clockwise for caption
    "2" and its mirror image for "1". A disabled button shows only a faint outline.
    [message thread] */
class QoCLAF_RotDirButton : public QoCLAF_Base
{
public:
    QoCLAF_RotDirButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
