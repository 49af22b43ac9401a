/*
 * A timer tick, not a hover event, drives the tooltip line: it looks up the component under the
 * mouse, asks getTipFor for its text and writes the answer into the label. No component means an
 * empty answer, so leaving a control clears the line at the next tick. The panel styles and places
 * this label and the icon beside it.
 */
#include "gui/editor/Vorbel4_TooltipPanel.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    // A touch screen has no hover, so there is nothing to poll.
    if (! juce::Desktop::getInstance().getMainMouseSource().isTouch())
        startTimer (pollIntervalMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component* comp)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (comp);
    if (client == nullptr)
        return {};

    // While a modal component is up, a tip shows just for that component, its children and
    // whatever it lets receive events.
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        if (modal != comp && ! modal->isParentOf (comp) && ! modal->canModalEventBeSentToComponent (comp))
            return {};

    return client->getTooltip();
}

void TooltipComponent::timerCallback()
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto* comp = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    setText (getTipFor (comp), juce::dontSendNotification);
}

Vorbel4_TooltipPanel::Vorbel4_TooltipPanel()
{
    addAndMakeVisible (infoIcon);
    infoIcon.setLookAndFeel (&infoLaf.get());
    infoIcon.setEditable (false);
    infoIcon.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));

    addAndMakeVisible (tooltipText);
    tooltipText.setLookAndFeel (&textLaf.get());
    tooltipText.setJustificationType (juce::Justification::centredLeft);
    tooltipText.setColour (juce::Label::textColourId, juce::Colour (0xffd5d5d5));
}

void Vorbel4_TooltipPanel::resized()
{
    // Height 31 gives hi = 30, margin m = 3 (3.9 truncated) and side s = 24, so the text starts at
    // x = 24 + 3 + 18 = 45. The clamps keep sizes from going negative before the first real
    // layout.
    const auto hi = juce::jmax (getHeight() - 1, 0);
    const auto m = (int) ((float) hi * 0.13f);
    const auto s = juce::jmax (hi - 2 * m, 0);

    infoIcon.setBounds (m, m + 1, s, s);
    tooltipText.setBounds (s + m + (int) ((float) s * 0.75f), m + 1, juce::jmax ((int) ((float) getWidth() * 0.68f), 0), s);
}
