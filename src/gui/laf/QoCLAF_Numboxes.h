#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** Sliders drawn as boxes that the user drags like knobs. Each lays out from the slider's own
    size and value, whatever rectangle the call passes. Shared instances; paints run on the
    message thread. */

/** A filled number box: the value text, a value bar over it (from the left, or from the centre
    with "biflag"), a frame with "outline" 1 and a grey frame while hovered. */
class QoCLAF_Numbox : public QoCLAF_Base
{
public:
    ~QoCLAF_Numbox() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

/** Draws exactly as QoCLAF_Numbox; the panels that hold it share their own instance. */
class QoCLAF_NumboxNoBg : public QoCLAF_Numbox
{
public:
    ~QoCLAF_NumboxNoBg() override;
};

/** A number box without background: an outline in the rotary outline colour, the value text and
    bar, and a thicker grey outline while hovered. */
class QoCLAF_NumboxNoBg2 : public QoCLAF_Base
{
public:
    ~QoCLAF_NumboxNoBg2() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

/** A framed level bar filling from the left in proportion to the value (0 to 1). */
class QoCLAF_BarSlider : public QoCLAF_Base
{
public:
    ~QoCLAF_BarSlider() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

/** A small number field framed by four thin corner brackets, drawn heavier in the highlight
    colour while hovered; a disabled box shows the frame alone. */
class QoCLAF_SizeBox : public QoCLAF_Base
{
public:
    QoCLAF_SizeBox();
    ~QoCLAF_SizeBox() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    /** Corner brackets of the box (0,0)-(100,60), arms 15 long, as open lines. */
    juce::Path boxFrame;
};
