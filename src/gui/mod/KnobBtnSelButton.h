#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <array>

/** The mode selector of a macro: two joined buttons "Knob" and "Button", exactly one on. The
    chosen index lives in indexSlider, which the macro binds to its mode property; the selector
    keeps slider, buttons and the macro's visible controls in step, whether the index changes by a
    click, an undo or a preset load (the latter two about 110 ms later). [message thread] */
class KnobBtnSelButton : public QoGuiBase,
                         public juce::Slider::Listener,
                         public juce::Button::Listener,
                         public juce::Value::Listener,
                         public juce::MultiTimer
{
public:
    enum TimerId { syncTimer = 0, visibilityTimer = 1 };
    static constexpr int syncDelayMs = 100;
    static constexpr int visibilityDelayMs = 10;

    KnobBtnSelButton();
    ~KnobBtnSelButton() override;

    void resized() override;

    /** The stored index changed: follows it 100 ms after the last change. */
    void valueChanged (juce::Value&) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback (int timerId) override;

    /** Sets the index and its button without writing anything (the owner's binding step). */
    void showIndex (int index);

    int currentIndex = 0;
    juce::Slider indexSlider;
    std::array<juce::TextButton, 2> buttons;
    const juce::StringArray buttonTexts { "Knob", "Button" };

private:
    /** Shows the nearest macro's knob or button controls for currentIndex. */
    void applyModeToMacro();

    juce::SharedResourcePointer<QoCLAF_DirButton> dirButtonLaf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobBtnSelButton)
};
