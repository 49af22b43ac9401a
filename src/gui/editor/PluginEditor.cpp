#include "gui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

QOVorbel4AudioProcessorEditor::QOVorbel4AudioProcessorEditor (QOVorbel4AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    setSize (baseWidth, baseHeight);
}

QOVorbel4AudioProcessorEditor::~QOVorbel4AudioProcessorEditor() = default;

void QOVorbel4AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1e2127));
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.setFont (28.0f);
    g.drawText ("QO-Vorbel4", getLocalBounds(), juce::Justification::centred);
}
