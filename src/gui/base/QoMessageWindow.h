#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A message laid over the whole editor: opaque black, a framed box in the middle holding a
    title and an optional line of text. A press anywhere on it calls onDismiss, through which
    the editor closes it. [message thread] */
class QoMessageWindow : public juce::Component
{
public:
    QoMessageWindow (juce::String title, juce::String text, float fontFactor, juce::Colour frameColour,
                     juce::Colour textColour);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getText() const noexcept { return text; }
    juce::Rectangle<int> getBoxArea() const noexcept { return box; }
    juce::Rectangle<int> getTitleArea() const noexcept { return titleArea; }
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }
    /** The point height of title and text, as a fraction of the title area's height. */
    float getFontFactor() const noexcept { return text.isEmpty() ? fontFactor : textFontFactor; }

    std::function<void()> onDismiss;

private:
    static constexpr float textFontFactor = 0.33f;

    const juce::String title, text;
    const float fontFactor;
    const juce::Colour frameColour, textColour;
    juce::Rectangle<int> box, titleArea, textArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoMessageWindow)
};
