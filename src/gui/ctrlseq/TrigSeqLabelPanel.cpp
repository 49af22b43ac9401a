/*
 * Sets up one editable label per track with its default name and style, and places it in the row
 * that TrigSeqRows computes for that track. The track index from 0 is kept as the component ID,
 * while the default text counts from 1.
 */
#include "gui/ctrlseq/TrigSeqLabelPanel.h"

#include "gui/ctrlseq/TrigSeqTexts.h"

TrigSeqLabelPanel::TrigSeqLabelPanel()
{
    const auto background = theme->colour[QoVorbel4_ColorTheme::controlBg];
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
    {
        auto& label = labels[(size_t) t];
        addAndMakeVisible (label);
        label.setLookAndFeel (labelLaf);
        label.setText (TrigSeqTexts::defaultTrackName (t), juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        // One click starts editing, a double click does not, and losing the focus keeps the typed
        // text instead of discarding it.
        label.setEditable (true, false, false);
        label.setColour (juce::Label::backgroundColourId, background);
        label.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
        label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
        label.getProperties().set ("bgcolor", background.toString());
        label.getProperties().set ("fontsize", (double) 0.73f);
        label.getProperties().set ("fontface", "Medium");
        label.getProperties().set ("outline", 1);
        label.setTooltip ("Clicks to rename the track label");
        label.setComponentID (juce::String (t));
    }
}

TrigSeqLabelPanel::~TrigSeqLabelPanel()
{
    // JUCE expects a look-and-feel to have no users left when it is deleted, so the labels let go
    // of theirs before the members are destroyed.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void TrigSeqLabelPanel::resized()
{
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
        labels[(size_t) t].setBounds (TrigSeqRows::controlBounds (t, getWidth(), getHeight()));
}
