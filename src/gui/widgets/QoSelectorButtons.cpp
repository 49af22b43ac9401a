/*
 * Builds radio buttons and keeps them in step with a hidden slider that holds the chosen index. A
 * click runs from button to currentIndex to slider; a change of the bound value runs the other
 * way, through a restarted timer to relight(). Both paths share currentIndex, which stops one from
 * echoing into the other. Binding lights the first choice, so it has to follow construction.
 */
#include "gui/widgets/QoSelectorButtons.h"

QoSelectorButtons::QoSelectorButtons (const juce::StringArray& captions, const juce::StringArray& tooltips,
                                      const std::function<std::unique_ptr<juce::TextButton> (int)>& makeButton)
{
    for (int i = 0; i < captions.size(); ++i)
    {
        auto button = makeButton ? makeButton (i) : std::make_unique<juce::TextButton>();
        addAndMakeVisible (*button);
        button->setRadioGroupId (radioGroup);
        button->setClickingTogglesState (true);
        button->setButtonText (captions[i]);
        button->getProperties().set ("index", i);
        button->setTooltip (tooltips[juce::jmin (i, tooltips.size() - 1)]);
        auto* raw = button.get();
        button->onClick = [this, raw] { buttonClicked (raw); };
        buttons.push_back (std::move (button));
    }

    indexSlider.setName ("ClockType");
    indexSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    indexSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

QoSelectorButtons::~QoSelectorButtons()
{
    stopTimer (followTimer);
    attachment.reset();
    if (listening)
        indexSlider.getValueObject().removeListener (this);
    clearButtonLooks();
}

void QoSelectorButtons::setButtonLook (juce::LookAndFeel& laf)
{
    for (auto& b : buttons)
        b->setLookAndFeel (&laf);
}

void QoSelectorButtons::clearButtonLooks()
{
    for (auto& b : buttons)
        b->setLookAndFeel (nullptr);
}

void QoSelectorButtons::setButtonColours (juce::Colour on, juce::Colour off, juce::Colour textOff, juce::Colour textOn)
{
    for (auto& b : buttons)
    {
        b->setColour (juce::TextButton::buttonOnColourId, on);
        b->setColour (juce::TextButton::buttonColourId, off);
        b->setColour (juce::TextButton::textColourOffId, textOff);
        b->setColour (juce::TextButton::textColourOnId, textOn);
    }
}

void QoSelectorButtons::connectEdges (bool column)
{
    // Here first is the edge facing the next button and last the edge facing the previous one: of
    // three in a row, the outer two join on one side, the middle one on both.
    const int first = column ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight;
    const int last = column ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft;
    const int n = getNumButtons();
    for (int i = 0; i < n; ++i)
        buttons[(size_t) i]->setConnectedEdges ((i > 0 ? last : 0) | (i < n - 1 ? first : 0));
}

void QoSelectorButtons::layoutRow (float share, int marginTwice, int offset)
{
    const int W = juce::jmax (getWidth(), marginTwice) - marginTwice;
    const int H = juce::jmax (getHeight(), 2) - 2;
    const int n = getNumButtons();
    const int b = (int) ((float) W * share);
    // The margin only narrows W, so offset has to supply the left inset.
    const int x0 = (int) ((W - n * b) * 0.5) + offset;
    for (int i = 0; i < n; ++i)
        buttons[(size_t) i]->setBounds (x0 + i * b, 1, juce::jmax (b, 0), H);
}

int QoSelectorButtons::getLitButton() const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            return (int) i;
    return -1;
}

void QoSelectorButtons::buttonClicked (juce::Button* button)
{
    // A radio button switched off by its neighbour reports a click too; dropping it leaves one
    // write per choice.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int index = button->getProperties()["index"].toString().getIntValue();
    if (index < 0 || index == currentIndex)
        return;

    // Set before the slider is written, so the timer started by that write finds the index already
    // current and relight() does nothing.
    currentIndex = index;
    indexSlider.setValue (index, juce::sendNotification);
    indexClicked();
}

void QoSelectorButtons::sliderValueChanged (juce::Slider*)
{
    startTimer (followTimer, followDelayMs);
}

// Starting a running timer begins its wait again: with the default 100 ms, changes at 0, 60 and
// 120 ms cause one update at about 220 ms.
void QoSelectorButtons::valueChanged (juce::Value&)
{
    startTimer (followTimer, followDelayMs);
}

void QoSelectorButtons::timerCallback (int)
{
    // A JUCE timer repeats until stopped; this makes it fire once.
    stopTimer (followTimer);
    followBoundValue();
}

void QoSelectorButtons::followBoundValue()
{
    relight();
}

// The value is truncated, so 1.8 lights button 1. An index outside the buttons leaves the lit one
// as it is, and the silent toggle sends no click that would write back.
void QoSelectorButtons::relight()
{
    const int index = (int) indexSlider.getValue();
    if (index != currentIndex && index >= 0 && index < getNumButtons())
    {
        currentIndex = index;
        getButton (index).setToggleState (true, juce::dontSendNotification);
    }
}

// Unlike relight(), this lights the button even when the index equals currentIndex, which starts
// at 0 with nothing lit. It needs at least one button; with two, a bound 5 lights button 1 while
// the slider keeps 5.
void QoSelectorButtons::lightBound()
{
    currentIndex = juce::jlimit (0, getNumButtons() - 1, (int) indexSlider.getValue());
    getButton (currentIndex).setToggleState (true, juce::dontSendNotification);
}

void QoSelectorButtons::startListening()
{
    if (! listening)
        indexSlider.getValueObject().addListener (this);
    listening = true;
}

void QoSelectorButtons::setAttachment (juce::AudioProcessorValueTreeState& state, juce::String id)
{
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, indexSlider);
    lightBound();
    startListening();
}

void QoSelectorButtons::bindToTree (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& id,
                                    float defaultIndex, double maximum, double interval)
{
    attacher.attachToSlider (tree, juce::Identifier (id), defaultIndex,
                             juce::NormalisableRange<double> (0.0, maximum, interval, 1.0), indexSlider);
    startListening();
    lightBound();
}
