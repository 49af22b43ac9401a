#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The extra-parameter toggles and drop-down selectors of the modulator units: one filled icon
    and nothing else, the circle arrow, or a small downward triangle when "svgname" is "cate";
    textColourOnId while toggled or held, and a grey frame while hovered. The enabled state
    plays no part. [message thread] */
class QoCLAF_CircleArrowButton : public QoCLAF_Base
{
public:
    QoCLAF_CircleArrowButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
