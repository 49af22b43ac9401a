/*
 * Gives each track a dice button and passes its clicks on to the grid panel of the enclosing
 * editor window, which does the filling or clearing. One listener serves all the buttons, so a
 * button carries its track index as its component ID.
 */
#include "gui/ctrlseq/TrigSeqRndRstPanel.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"

TrigSeqRndRstPanel::TrigSeqRndRstPanel()
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
    {
        auto& button = buttons[(size_t) t];
        addAndMakeVisible (button);
        button.setButtonText ("Dice");
        button.setLookAndFeel (buttonLaf);
        button.setTooltip ("Left click: randomize, Right click: clear");
        button.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (1.5f).toString());
        button.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
        button.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
        button.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
        button.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
        // Counted from 0, because buttonClicked turns this text back into the track number it
        // passes on.
        button.setComponentID (juce::String (t));
        button.addListener (this);
    }
}

TrigSeqRndRstPanel::~TrigSeqRndRstPanel()
{
    for (auto& button : buttons)
    {
        button.removeListener (this);
        button.setLookAndFeel (nullptr);
    }
}

void TrigSeqRndRstPanel::buttonClicked (juce::Button* button)
{
    // The mouse button used is known only to RndButton, as popupClick, hence the cast; other kinds
    // of button are ignored. Outside a grid editor window a click does nothing.
    auto* dice = dynamic_cast<RndButton*> (button);
    if (dice == nullptr)
        return;

    if (auto* window = findParentComponentOfClass<TrigSeqAdvPanel>())
        window->getGridPanel().trigRndRst (dice->popupClick, dice->getComponentID().getIntValue());
}

void TrigSeqRndRstPanel::resized()
{
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
        buttons[(size_t) t].setBounds (TrigSeqRows::controlBounds (t, getWidth(), getHeight()));
}
