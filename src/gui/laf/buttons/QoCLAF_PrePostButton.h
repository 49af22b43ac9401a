#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** The filters' drive-position switch, drawn as a slide switch: "Pre" with the knob at the left
    end while untoggled, "Post" with the knob at the right end while toggled. Reads "fontsize"
    (0.6 of the box height) and "outlinecolor" (opaque black, brightened while hovered). A
    disabled switch shows its box alone. [message thread] */
class QoCLAF_PrePostButton : public QoCLAF_Base
{
public:
    QoCLAF_PrePostButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The knob inside the box (1, 1, w - 2, h - 2), at the left end or, when toggled, the right. */
    static juce::Rectangle<float> knobArea (int width, int height, bool toggled);
};
