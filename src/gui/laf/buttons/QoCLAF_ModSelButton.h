#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** The entries of the add-modulator and add-effect menus: a small rounded box inset from the
    edges with a dark outline and a ring while hovered, and the caption over the whole button.
    Reads "fontface" ("Bold") and "fontsize" (0.7 of the height). [message thread] */
class QoCLAF_ModSelButton : public QoCLAF_Base
{
public:
    QoCLAF_ModSelButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};
