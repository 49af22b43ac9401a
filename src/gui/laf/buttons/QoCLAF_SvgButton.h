#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** Named-icon buttons (rack power and minimise, menu, on/off toggles): the filled icon that
    "svgname" names, scaled by "scale" (1.0) about the button's centre, in textColourOnId while
    toggled and enabled, and a light grey frame while hovered. This class first fills the
    button with buttonColourId. [message thread] */
class QoCLAF_SvgButton : public QoCLAF_Base
{
public:
    QoCLAF_SvgButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

protected:
    explicit QoCLAF_SvgButton (bool fillsBackground) : withBackground (fillsBackground) {}

private:
    const bool withBackground = true;
    juce::SharedResourcePointer<QoIconLibrary> icons;
};

/** The named-icon button without a background, so the panel shows around the icon. */
class QoCLAF_SvgButtonNoBg : public QoCLAF_SvgButton
{
public:
    QoCLAF_SvgButtonNoBg() : QoCLAF_SvgButton (false) {}
};
