#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_StepSliders.h"

#include <array>
#include <vector>

/** The sixteen step values of a step-sequencer unit as vertical bars. The bars take no mouse
    events themselves: the multi-slider finds the bar under the pointer and hands the event on,
    so one sideways drag paints across steps. Merged (connected) steps are drawn as one wide bar.
    [message thread] */
class Mslider : public QoGuiBase
{
public:
    static constexpr int numSteps = 16;

    Mslider();
    ~Mslider() override;

    /** Binds step k to head + "l" + k (k below 10) or head + "m" + (k − 10), created as 0. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);

    void setGateFactor (float);
    void setOutputFactor (float);
    void setBiFlag (bool);
    /** step 0..15 and shape 0..6; anything else changes nothing. */
    void setStepShape (int step, int shape);
    void setStepShapeList (const std::array<int, numSteps>& shapes);
    /** Entry j merges step j + 1 into step j. */
    void setStepConnectStates (std::array<bool, numSteps - 1> states);

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;

    juce::Slider& getStep (int k) noexcept { return stepSliders[(size_t) k]; }
    const juce::RectangleList<int>& getHitRects() const noexcept { return hitRects; }

    static juce::String stepPropertyName (const juce::String& head, int step);

private:
    /** The step under the point, or −1. */
    int hitTest (juce::Point<int>) const;
    void release (const juce::MouseEvent&);
    void setOnAll (const juce::Identifier&, const juce::var&);

    juce::SharedResourcePointer<QoCLAF_MSlider> mSliderLaf;
    juce::RectangleList<int> hitRects;
    std::array<juce::Slider, numSteps> stepSliders;
    juce::Slider* pressedSlider = nullptr;
    int dragRowY = 0, dragMinX = 0, dragMaxX = 0;
    const juce::Colour stepColour, beatColour;
    std::array<bool, numSteps - 1> connectStates {};
    std::vector<int> rectStepIndex;
};
