#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The mode selector of a macro: two joined buttons "Knob" and "Button", exactly one on. The
    chosen index lives in indexSlider, which the macro binds to its mode property; the selector
    keeps slider, buttons and the macro's visible controls in step, whether the index changes by a
    click (at once) or by an undo or a preset load (about 110 ms later). [message thread] */
class KnobBtnSelButton : public QoSelectorButtons
{
public:
    static constexpr int visibilityTimer = 1;
    static constexpr int visibilityDelayMs = 10;

    KnobBtnSelButton();
    ~KnobBtnSelButton() override;

    void resized() override;
    void timerCallback (int timerId) override;

private:
    void indexClicked() override { applyModeToMacro(); }
    void followBoundValue() override;
    /** Shows the nearest macro's knob or button controls for currentIndex. */
    void applyModeToMacro();

    juce::SharedResourcePointer<QoCLAF_DirButton> dirButtonLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobBtnSelButton)
};
