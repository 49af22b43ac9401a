#pragma once

#include "gui/laf/QoCLAF_Base.h"

/** Horizontal linear sliders: range pickers, the crossover markers and plain thumb sliders. They
    work from the positions the framework passes. Shared instances holding nothing between
    paints; paints run on the message thread. */

/** A two-value range: a rounded bar spanning both thumbs (translucent until hovered), a square
    grip inside each thumb and a thin line at each thumb's inner edge. */
class QoCLAF_RangeSlider : public QoCLAF_Base
{
public:
    ~QoCLAF_RangeSlider() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** A two-value range as lines: a thin background line, a thicker line between the thumbs, an
    arrow above the lower end pointing down and one below the upper end pointing up. */
class QoCLAF_RangeSlider2 : public QoCLAF_Base
{
public:
    ~QoCLAF_RangeSlider2() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** The two crossover points: a pin at each value, a bar in the upper half above a triangle whose
    tip touches the bottom edge. A disabled slider draws nothing. */
class QoCLAF_XoverSlider : public QoCLAF_Base
{
public:
    ~QoCLAF_XoverSlider() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** A thin track line and a round rimmed thumb that grows and lightens while hovered. */
class QoCLAF_HoriSlider : public QoCLAF_Base
{
public:
    ~QoCLAF_HoriSlider() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** A filled background, the track line and a narrow upright thumb that stretches to the full
    height while hovered. */
class QoCLAF_HoriSlider2 : public QoCLAF_Base
{
public:
    ~QoCLAF_HoriSlider2() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};
