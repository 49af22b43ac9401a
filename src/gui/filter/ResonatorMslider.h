#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/laf/QoCLAF_StepSliders.h"
#include "gui/widgets/StepBarRouter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

/** The resonator sequencer's 16 step transpositions (−12 .. +12 semitones, host parameters
    "A7_f0" .. "A7_f9", "A7_g0" .. "A7_g5") as vertical bars side by side. The strip takes every
    pointer event itself and hands it to the step under the pointer, so one drag paints across
    the steps it crosses; drags with Ctrl or the right button held change nothing. Steps beyond
    the step count are disabled. [message thread] */
class ResonatorMslider : public juce::Component
{
public:
    static constexpr int numSteps = 16;

    ResonatorMslider();
    ~ResonatorMslider() override;

    /** Binds step k to its host parameter. */
    void setAttachment (juce::AudioProcessorValueTreeState& apvts);
    /** Enables step 1 always and step k + 1 (k = 1 .. 15) when lastStep >= k. */
    void setStepSize (int lastStep);

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    void resized() override;

    /** The host parameter of step (0 .. 15). */
    static juce::String stepId (int step);

    juce::Slider& getStep (int step) noexcept { return sliders[(size_t) step]; }

private:
    /** The visible step whose column holds the point, or nullptr. */
    juce::Slider* sliderAt (juce::Point<int> point);

    juce::SharedResourcePointer<QoCLAF_MSliderTp> sliderLaf;
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::RectangleList<int> columnRects;
    std::array<juce::Slider, numSteps> sliders;
    std::vector<int> columnToSlider;
    StepBarRouter router { [this] (juce::Point<int> p) { return sliderAt (p); } };
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, numSteps> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResonatorMslider)
};
