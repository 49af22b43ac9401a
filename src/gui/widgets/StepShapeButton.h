#pragma once

#include "gui/laf/buttons/QoCLAF_ShapeButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The shape of one step of a step sequencer: seven icon buttons (flat on top, three falling
    shapes left, three rising right) bound to the step's shape property. A new shape reaches the
    step editor around it at once on a click, and 150 ms after a change from elsewhere (after the
    buttons followed it at 100 ms). [message thread] */
class StepShapeButton : public QoSelectorButtons
{
public:
    static constexpr int notifyTimer = 1;
    static constexpr int notifyDelayMs = 150;
    static constexpr int numShapes = 7;
    static constexpr int numSteps = 16;

    StepShapeButton();
    ~StepShapeButton() override;

    void resized() override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    /** Binds the selector to step's shape property of the unit tree (head + "s" + step, or
        head + "t" + (step − 10) from step 10), created as 0 when missing. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head, int step);

    /** The shape property's name for step 0..15. */
    static juce::String shapePropertyName (const juce::String& head, int step);

    int stepIndex = 0;
    const juce::Colour boxColour;

private:
    void indexClicked() override;
    void notifyStepEditor();

    juce::SharedResourcePointer<QoCLAF_ShapeButton> buttonLaf;
};
