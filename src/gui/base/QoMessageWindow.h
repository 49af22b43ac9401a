#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The message the editor lays over its whole area to report a problem: a black cover with an
    outlined box holding a title and an optional second text. A click anywhere asks the editor
    to remove it. [message thread] */
class QoMessageWindow : public juce::Component
{
public:
    /** Only c1 (box outline) and c2 (text) are drawn; c3 to c6 are kept. */
    QoMessageWindow (juce::String title, juce::String text, float fontSizeFactor, juce::Colour c1, juce::Colour c2,
                     juce::Colour c3, juce::Colour c4, juce::Colour c5, juce::Colour c6);

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::Rectangle<int> getTitleArea() const noexcept { return titleArea; }
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }
    juce::Rectangle<int> getFrameArea() const noexcept { return frameArea; }
    float getFontSizeFactor() const noexcept { return fontSizeFactor; }

private:
    juce::Rectangle<int> titleArea, textArea, frameArea;
    float fontSizeFactor;
    const juce::String title, text;
    const std::array<juce::Colour, 6> colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoMessageWindow)
};
