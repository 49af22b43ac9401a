#pragma once

#include "gui/laf/KnobPathHelper.h"

/** Knobs with two thin guide arcs round the body, modulation arcs riding on them, the name below
    and, for a centre-detented knob ("iscenter"), a triangle above and marks at the sides. A knob
    that is disabled or named "----" shows its guide arcs and body only. Each draws from the
    slider's own size; the call's width sets only the arcs' thickness. Shared instances; paints
    run on the message thread. */

/** The flat knob of the effect panels: a translucent body with a dot and a pointer bar. */
class QoCLAF_FlatKnob : public QoCLAF_Base
{
public:
    ~QoCLAF_FlatKnob() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
};

/** The knob of the filter panels: a solid body ("thumbbgcolor") with a shaded face and a light
    rounded pointer. */
class QoCLAF_NormKnobNoBg : public QoCLAF_Base
{
public:
    ~QoCLAF_NormKnobNoBg() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
};
