#include "gui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

QOVorbel4AudioProcessorEditor::QOVorbel4AudioProcessorEditor (QOVorbel4AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    lookAndFeel->installAsDefault();
    lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
    lookAndFeel->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    lookAndFeel->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    lookAndFeel->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));

    setSize (baseWidth, baseHeight);
}

QOVorbel4AudioProcessorEditor::~QOVorbel4AudioProcessorEditor() = default;

void QOVorbel4AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1e2127));
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.setFont (juce::Font ("Medium", 28.0f, juce::Font::plain));
    g.drawText ("QO-Vorbel4", getLocalBounds(), juce::Justification::centred);
}
