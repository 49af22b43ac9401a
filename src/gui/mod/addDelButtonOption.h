#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"

#include <array>

/** The shape editor's add-point mode: "Double-click" (0) or "Right-click" (1), held in a hidden
    slider that the window binds to the unit property head + "v0"; an outside change of it (an
    undo) moves the selection within 100 ms without writing it again. [message thread] */
class addDelButtonOption : public QoGuiBase,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           public juce::Value::Listener,
                           public juce::MultiTimer
{
public:
    static constexpr int followTimer = 0, followMs = 100;

    addDelButtonOption();
    ~addDelButtonOption() override;

    void resized() override;
    void sliderValueChanged (juce::Slider*) override { startTimer (followTimer, followMs); }
    void buttonClicked (juce::Button*) override;
    void timerCallback (int) override;
    void valueChanged (juce::Value&) override { startTimer (followTimer, followMs); }

    /** Shows the slider's value without writing it; called once it is bound. */
    void showBoundValue();

    int getIndex() const noexcept { return index; }
    juce::Slider& getValueSlider() noexcept { return valueSlider; }
    juce::TextButton& getButton (int i) { return buttons.at ((size_t) i); }

private:
    void select (int i);

    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
    int index = 0;
    juce::Slider valueSlider;
    std::array<juce::TextButton, 2> buttons;
    const juce::StringArray texts { "Double-click", "Right-click" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (addDelButtonOption)
};
