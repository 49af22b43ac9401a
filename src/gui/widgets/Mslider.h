#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_StepSliders.h"
#include "gui/widgets/StepBarRouter.h"
#include "model/mod/ModDataHandler.h"

#include <array>
#include <vector>

/** The sixteen step values of a step-sequencer unit as vertical bars. The bars take no mouse
    events themselves: the multi-slider finds the bar under the pointer and hands the event on,
    so one sideways drag paints across steps. Merged (connected) steps are drawn as one wide bar.
    While it is showing and enabled it polls the step the unit plays and draws that bar
    highlighted. [message thread] */
class Mslider : public QoGuiBase,
                public juce::MultiTimer
{
public:
    static constexpr int numSteps = 16;
    static constexpr int pollTimer = 0;
    static constexpr int pollMs = 55;
    static constexpr int runCheckTimer = 2;
    static constexpr int runCheckMs = 1000;
    static inline const juce::Colour playingColour { 0xffb5b5b5 };

    /** unitIndex picks the unit's step-sequencer record, 0..4. */
    Mslider (ModDataHandler& modData, int unitIndex);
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
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    juce::Slider& getStep (int k) noexcept { return stepSliders[(size_t) k]; }
    const juce::RectangleList<int>& getHitRects() const noexcept { return hitRects; }
    /** The step drawn as playing, −1 for none yet. */
    int getShownPosition() const noexcept { return shownPosition; }

    static juce::String stepPropertyName (const juce::String& head, int step);

private:
    /** The step under the point, or −1. */
    int hitTest (juce::Point<int>) const;
    void setOnAll (const juce::Identifier&, const juce::var&);
    /** Polls while showing and enabled, and not otherwise. */
    void applyRunRule();
    /** Moves the highlight to the step the unit plays, if it moved. */
    void showPlayingStep();
    juce::Colour normalColour (int step) const;

    juce::SharedResourcePointer<QoCLAF_MSlider> mSliderLaf;
    juce::RectangleList<int> hitRects;
    std::array<juce::Slider, numSteps> stepSliders;
    StepBarRouter router { [this] (juce::Point<int> p) {
        const int step = hitTest (p);
        return step >= 0 ? &stepSliders[(size_t) step] : nullptr;
    } };
    const juce::Colour stepColour, beatColour;
    std::array<bool, numSteps - 1> connectStates {};
    std::vector<int> rectStepIndex;
    int shownPosition = -1;
    int highlightedStep = -1; // the bar drawn highlighted, shownPosition clamped to the steps
    ModDataHandler& modData;
    const int unitIndex;
};
