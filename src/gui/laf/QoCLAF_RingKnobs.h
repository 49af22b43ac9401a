#pragma once

#include "gui/laf/KnobPathHelper.h"

/** Knobs with one thin outline ring spanning 1.25 pi to 2.75 pi, modulation arcs inside it that
    start at the value's angle, and a pointer plate that turns with the value. A knob that is
    disabled or named "----" keeps its ring at half alpha and drops pointer, arcs, texts and hover
    frame. Each draws from the slider's own size; the call's width sets only the arcs' thickness.
    Shared instances; paints run on the message thread. */

/** The macro knob: a near-black body with a light shaded face, a centre-detent triangle and
    "-"/"+" captions when "iscenter" is set, the name below. */
class QoCLAF_MacroKnob : public QoCLAF_Base
{
public:
    ~QoCLAF_MacroKnob() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
};

/** The master section's knob: as the macro knob with a darker face and a shorter pointer; the
    knob named "D/W" captions its ends "D" and "W". */
class QoCLAF_MasterKnob : public QoCLAF_Base
{
public:
    ~QoCLAF_MasterKnob() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
};

/** The band-pass frequency knob: a ring with a small plate just inside it at the value, the
    value text inside the ring and the name below. */
class QoCLAF_BpKnob : public QoCLAF_Base
{
public:
    ~QoCLAF_BpKnob() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
};
