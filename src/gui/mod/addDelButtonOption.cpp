/*
 * Keeps two radio buttons, a hidden slider and the shape editor's addMode in step. A click sets
 * index, writes the slider and then passes the mode to the enclosing Shaper_AdvancedPanel. Changes
 * arriving through the slider start a short timer, whose callback updates the buttons without
 * writing back. Listening begins in showBoundValue(), so that has to be called after the slider is
 * bound.
 */
#include "gui/mod/addDelButtonOption.h"

#include "gui/mod/Shaper_AdvancedPanel.h"

addDelButtonOption::addDelButtonOption()
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    valueSlider.setName ("ClockType");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    for (int i = 0; i < 2; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (buttonLaf);
        b.setClickingTogglesState (true);
        b.getProperties().set ("fontsize", 0.8);
        b.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.5f).toString());
        b.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
        b.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
        b.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
        b.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText].darker (0.4f));
        b.setButtonText (texts[i]);
        b.getProperties().set ("index", i);
        b.onClick = [this, i] { buttonClicked (&buttons.at ((size_t) i)); };
    }
    buttons[0].setConnectedEdges (juce::Button::ConnectedOnRight);
    buttons[1].setConnectedEdges (juce::Button::ConnectedOnLeft);
    buttons[0].setTooltip ("Adding a control with double click");
    buttons[1].setTooltip ("Adding a control with right click");
}

addDelButtonOption::~addDelButtonOption()
{
    stopTimer (followTimer);
    valueSlider.removeListener (this);
    valueSlider.getValueObject().removeListener (this);
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void addDelButtonOption::resized()
{
    const auto w = juce::jmax (getWidth(), 2) - 2;
    const auto h = juce::jmax (getHeight(), 2) - 2;
    const auto bw = (int) ((float) w * 0.49f);
    const auto x0 = (int) ((float) (w - 2 * bw) * 0.5f) + 1;
    buttons[0].setBounds (x0, 1, bw, h);
    buttons[1].setBounds (x0 + bw, 1, bw, h);
}

void addDelButtonOption::select (int i)
{
    index = juce::jlimit (0, 1, i);
    // Without notification onClick does not run, so showing a mode does not write the slider.
    buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
    if (auto* window = findParentComponentOfClass<Shaper_AdvancedPanel>())
        window->getShapeEditor().addMode = index;
}

void addDelButtonOption::showBoundValue()
{
    valueSlider.addListener (this);
    valueSlider.getValueObject().addListener (this);
    // A stored value above 0 shows as the second mode, so 2 from the slider's bound range counts
    // as 1.
    select ((int) valueSlider.getValue() > 0 ? 1 : 0);
}

void addDelButtonOption::timerCallback (int)
{
    // Stopping here makes the timer one-shot; a further change restarts the wait. A value equal to
    // index, as after a click, needs no action.
    stopTimer (followTimer);
    const auto v = (int) valueSlider.getValue();
    if (v >= 0 && juce::jmin (v, 1) != index)
        select (v);
}

void addDelButtonOption::buttonClicked (juce::Button* b)
{
    if (b == nullptr || ! b->getToggleState())
        return;

    const auto i = b->getProperties()["index"].toString().getIntValue();
    // Clicking the mode that is already on ends here, without another write to the bound property.
    if (i < 0 || i == index)
        return;

    // Set before the slider, so listeners called synchronously by setValue() already find the new
    // index.
    index = i;
    valueSlider.setValue (i, juce::sendNotificationSync);
    select (i);
}
