#include "gui/mod/KnobBtnSelButton.h"

#include "gui/mod/MacroUnitPanel.h"

KnobBtnSelButton::KnobBtnSelButton()
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    for (int i = 0; i < 2; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (&dirButtonLaf.get());
        b.setClickingTogglesState (true);
        b.getProperties().set ("fontsize", (double) 0.74f);
        b.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.5f).toString());
        b.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
        b.setColour (juce::TextButton::buttonColourId, c[T::selectorOffBg]);
        b.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
        b.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText].darker (0.4f));
        b.setButtonText (buttonTexts[i]);
        b.getProperties().set ("index", i);
        b.onClick = [this, &b] { buttonClicked (&b); };
    }
    buttons[0].setConnectedEdges (juce::Button::ConnectedOnRight);
    buttons[1].setConnectedEdges (juce::Button::ConnectedOnLeft);

    indexSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    indexSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

KnobBtnSelButton::~KnobBtnSelButton()
{
    stopTimer (syncTimer);
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void KnobBtnSelButton::resized()
{
    const auto w2 = juce::jmax (getWidth(), 2) - 2;
    const auto h2 = juce::jmax (getHeight(), 2) - 2;
    const auto bw = (int) (0.49f * (float) w2);
    const auto x = (int) (0.5 * (w2 - 2 * bw)) + 1;
    buttons[0].setBounds (x, 1, bw, h2);
    buttons[1].setBounds (x + bw, 1, bw, h2);
}

void KnobBtnSelButton::valueChanged (juce::Value&)
{
    startTimer (syncTimer, syncDelayMs);
}

void KnobBtnSelButton::sliderValueChanged (juce::Slider*)
{
    startTimer (syncTimer, syncDelayMs);
}

void KnobBtnSelButton::buttonClicked (juce::Button* b)
{
    if (b == nullptr || ! b->getToggleState())
        return;

    const auto index = b->getProperties()["index"].toString().getIntValue();
    if (index < 0 || index == currentIndex)
        return;

    currentIndex = index;
    indexSlider.setValue ((double) index, juce::sendNotificationAsync);
    applyModeToMacro();
}

void KnobBtnSelButton::timerCallback (int timerId)
{
    if (timerId == syncTimer)
    {
        const auto stored = (int) indexSlider.getValue();
        if (stored != currentIndex && (stored == 0 || stored == 1))
            showIndex (stored);
        stopTimer (syncTimer);
        startTimer (visibilityTimer, visibilityDelayMs);
    }
    else if (timerId == visibilityTimer)
    {
        stopTimer (visibilityTimer);
        applyModeToMacro();
    }
}

void KnobBtnSelButton::showIndex (int index)
{
    currentIndex = index;
    buttons[(size_t) juce::jlimit (0, 1, index)].setToggleState (true, juce::dontSendNotification);
}

void KnobBtnSelButton::applyModeToMacro()
{
    if (auto* macro = findParentComponentOfClass<MacroUnitPanel>())
        macro->applyMode (currentIndex);
}
