#include "processor/PluginProcessor.h"

#include <limits>

QOVorbel4AudioProcessor::BusesProperties QOVorbel4AudioProcessor::makeBusesProperties()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::mono(), true);
}

QOVorbel4AudioProcessor::QOVorbel4AudioProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      QoParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    preparePlugin();
}

QOVorbel4AudioProcessor::~QOVorbel4AudioProcessor() = default;

void QOVorbel4AudioProcessor::parameterChanged (const juce::String&, float) {}

const juce::String QOVorbel4AudioProcessor::getName() const { return "QO-Vorbel4"; }

void QOVorbel4AudioProcessor::prepareToPlay (double, int) {}

void QOVorbel4AudioProcessor::releaseResources() {}

void QOVorbel4AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

double QOVorbel4AudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }
bool QOVorbel4AudioProcessor::acceptsMidi() const { return false; }
bool QOVorbel4AudioProcessor::producesMidi() const { return false; }
bool QOVorbel4AudioProcessor::isMidiEffect() const { return false; }
bool QOVorbel4AudioProcessor::hasEditor() const { return true; }

int QOVorbel4AudioProcessor::getNumPrograms() { return 1; }
int QOVorbel4AudioProcessor::getCurrentProgram() { return 0; }
void QOVorbel4AudioProcessor::setCurrentProgram (int) {}
const juce::String QOVorbel4AudioProcessor::getProgramName (int) { return {}; }
void QOVorbel4AudioProcessor::changeProgramName (int, const juce::String&) {}

void QOVorbel4AudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void QOVorbel4AudioProcessor::setStateInformation (const void*, int) {}

bool QOVorbel4AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only channel counts matter; the side-chain and any further bus may be anything.
    const auto mainIn = layouts.inputBuses.isEmpty() ? 0 : layouts.getMainInputChannels();
    if (mainIn > 2)
        return false;
    if (layouts.outputBuses.isEmpty())
        return false;
    if (layouts.getMainOutputChannels() != 2)
        return false;
    return mainIn >= 1;
}
