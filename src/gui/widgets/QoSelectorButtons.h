#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The mechanism every selector shares: N radio text buttons choosing one integer setting that
    lives in a hidden slider bound to a host parameter or a tree property. A click writes the
    index once; a change of the bound value from elsewhere lights the matching button when the
    value has been quiet for followDelayMs (timer 0). [message thread] */
class QoSelectorButtons : public QoGuiBase,
                          public juce::MultiTimer,
                          public juce::Slider::Listener,
                          public juce::Button::Listener,
                          public juce::Value::Listener
{
public:
    static constexpr int followTimer = 0;
    static constexpr int radioGroup = 1000;

    ~QoSelectorButtons() override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value&) override;

    /** Binds the index to host parameter id. */
    void setAttachment (juce::AudioProcessorValueTreeState&, juce::String id);
    /** Binds the index to tree property id, created with defaultIndex when missing. With an
        interval of 0 the slider keeps a fractional stored index, which the buttons show
        truncated; with 1 it rounds it to the nearest and writes that back. */
    void bindToTree (juce::ValueTree, QoParamAttacher&, const juce::String& id, float defaultIndex, double maximum,
                     double interval = 1.0);

    int getNumButtons() const noexcept { return (int) buttons.size(); }
    juce::TextButton& getButton (int i) noexcept { return *buttons[(size_t) i]; }
    /** The lit button, or −1. */
    int getLitButton() const;

    int currentIndex = 0;
    juce::Slider indexSlider;

protected:
    /** Builds the buttons with their captions and tooltips (the last one repeats), in radio
        group 1000, each with the integer property "index". */
    QoSelectorButtons (const juce::StringArray& captions, const juce::StringArray& tooltips,
                       const std::function<std::unique_ptr<juce::TextButton> (int index)>& makeButton = {});

    /** How long the bound value must be quiet before the buttons follow it. */
    int followDelayMs = 100;

    /** Installs the member's shared look-and-feel on every button. */
    void setButtonLook (juce::LookAndFeel&);
    /** Takes every button's look-and-feel off. A class that holds its buttons' look calls it in
        its destructor: its members, the look among them, go before this part is destroyed. */
    void clearButtonLooks();
    /** Sets the four button colours of every button. */
    void setButtonColours (juce::Colour on, juce::Colour off, juce::Colour textOff, juce::Colour textOn);
    /** Joins neighbouring edges: a row, or a column. */
    void connectEdges (bool column);
    /** Lays the buttons out in a row of buttons each share × W wide, centred; offset is added
        to the centred start. W is the width less marginTwice. */
    void layoutRow (float share, int marginTwice, int offset);

    /** The index clicked or followed became current (after the slider was written on a click). */
    virtual void indexClicked() {}
    /** Timer 0 fired: the lit button follows the bound value. */
    virtual void followBoundValue();
    /** Lights the slider's index if it differs and lies in the buttons' range. */
    void relight();
    /** Clamps the bound index into the buttons and lights it silently. */
    void lightBound();

    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    void startListening();
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoSelectorButtons)
};
