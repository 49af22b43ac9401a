// The glue the plug-in wrappers need: the processor factory and the editor the processor opens.
#include "gui/editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

juce::AudioProcessorEditor* QOVorbel4AudioProcessor::createEditor()
{
    return new QOVorbel4AudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QOVorbel4AudioProcessor();
}
