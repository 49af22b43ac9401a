#pragma once

#include "gui/laf/KnobPathHelper.h"
#include "gui/laf/QoIconLibrary.h"

/** The depth knob of a modulation slot. In order of precedence it shows a flash while the slot
    is pointed out ("indicator"), the depth as a pie over a dark disc with the source's short name
    ("modsrc") when a source is assigned, or a target icon inviting an assignment. A thin corner
    frame shows while the mouse is over it. The call's rectangle places only the pie's centre.
    Shared instance; paints run on the message thread. */
class QoCLAF_ModKnob : public QoCLAF_Base
{
public:
    QoCLAF_ModKnob();
    ~QoCLAF_ModKnob() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
