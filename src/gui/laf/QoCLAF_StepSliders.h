#pragma once

#include <array>

#include "gui/laf/QoCLAF_Base.h"

/** The steps of the sequencer editors, each a vertical bar slider of its own. They lay out from
    the slider's own size. Shared instances; paints run on the message thread. */

/** A step of the step sequencer: a dark cell holding a bar whose outline has the step's "shape",
    whose width shows the "gate" (less so for a step tied on by "numconnect") and whose filled
    part shows the "output" amount; with "biflag" 1 it grows up or down from the centre. */
class QoCLAF_MSlider : public QoCLAF_Base
{
public:
    QoCLAF_MSlider();
    ~QoCLAF_MSlider() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    static constexpr int numShapes = 7;

private:
    /** Flat, down, down curve, down curve 2, up, up curve, up curve 2, each filling the box
        (0,0)-(100,1000). */
    std::array<juce::Path, numShapes> shapePaths;
};

/** A step of the transpose editor (-12 to +12 semitones): a framed cell with a bar growing up or
    down from the centre and the value as "+7st" or "-5st" in the other half; value 0 shows the
    centre line alone. */
class QoCLAF_MSliderTp : public QoCLAF_Base
{
public:
    ~QoCLAF_MSliderTp() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};
