#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/QoCLAF_Base.h"

/** The question shown in a call-out box before a unit preset file is overwritten: a message
    and the buttons "Overwrite" (index 0) and "Save as new" (index 1). A button click tells the
    owner its index and closes the call-out box. [message thread] */
class QoOverWritePresetWndw : public juce::Component
{
public:
    /** c1 fills the window, c2 draws the message; c3 to c6 are the buttons' off and on fill and
        off and on text. */
    QoOverWritePresetWndw (QoGuiBase& owner, juce::String message, juce::Colour c1, juce::Colour c2, juce::Colour c3,
                           juce::Colour c4, juce::Colour c5, juce::Colour c6);
    ~QoOverWritePresetWndw() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Rectangle<int> getMessageArea() const noexcept { return messageArea; }
    juce::TextButton& getButton (int index) noexcept { return index == 0 ? overwriteButton : saveAsNewButton; }

private:
    void buttonClicked (int index);

    juce::SharedResourcePointer<QoCLAF_Base> laf;
    juce::Rectangle<int> messageArea;
    const juce::String message;
    const std::array<juce::Colour, 6> colours;
    juce::TextButton overwriteButton { "Overwrite" }, saveAsNewButton { "Save as new" };
    QoGuiBase& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoOverWritePresetWndw)
};
