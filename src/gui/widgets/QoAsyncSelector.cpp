/*
 * Lets the buttons follow an index slider through a deferred update. Changes from the bound value
 * or the slider both queue the same update, so a burst ends in one pass that reads the slider's
 * latest value. That pass sets the buttons and currentIndex before calling followed(), so
 * overrides see the finished state.
 */
#include "gui/widgets/QoAsyncSelector.h"

QoAsyncSelector::QoAsyncSelector (const juce::StringArray& captions, const juce::String& tooltip, double max)
    : QoSelectorButtons (captions, { tooltip }), maximum (max)
{
    indexSlider.setName ("Waveform");
    const auto& c = theme->colour;
    using T = QoVorbel4_ColorTheme;
    setButtonColours (c[T::selectorOnBg], c[T::controlBg], c[T::selectorOffText], c[T::selectorOnText]);
}

QoAsyncSelector::~QoAsyncSelector()
{
    // A queued update must not reach an object that is being destroyed.
    cancelPendingUpdate();
}

void QoAsyncSelector::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id)
{
    bindToTree (tree, attacher, id, 0.0f, maximum);
}

void QoAsyncSelector::valueChanged (juce::Value&)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QoAsyncSelector::sliderValueChanged (juce::Slider*)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QoAsyncSelector::handleAsyncUpdate()
{
    const int v = (int) indexSlider.getValue();
    if (v == -1)
        return;

    // No notification is sent, so following the value is not mistaken for a click.
    for (int k = 0; k < getNumButtons(); ++k)
        getButton (k).setToggleState (k == v, juce::dontSendNotification);
    currentIndex = v;
    followed();
}
