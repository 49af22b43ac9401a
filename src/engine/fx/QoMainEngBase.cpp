/*
 * Gives the virtual functions of `juce::AudioProcessor` bodies that do nothing or return an empty,
 * zero, false or null value, so a derived class overrides just what it needs.
 */
#include "engine/fx/QoMainEngBase.h"

QoMainEngBase::QoMainEngBase()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), false))
{
}

QoMainEngBase::~QoMainEngBase() = default;

const juce::String QoMainEngBase::getName() const { return {}; }
void QoMainEngBase::prepareToPlay (double, int) {}
void QoMainEngBase::releaseResources() {}
// Leaves the buffer as it came: audio passes through unchanged and is not silenced.
void QoMainEngBase::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
double QoMainEngBase::getTailLengthSeconds() const { return 0.0; }
bool QoMainEngBase::acceptsMidi() const { return false; }
bool QoMainEngBase::producesMidi() const { return false; }
// Belongs with `hasEditor` returning false; change the two together.
juce::AudioProcessorEditor* QoMainEngBase::createEditor() { return nullptr; }
bool QoMainEngBase::hasEditor() const { return false; }
int QoMainEngBase::getNumPrograms() { return 0; }
int QoMainEngBase::getCurrentProgram() { return 0; }
void QoMainEngBase::setCurrentProgram (int) {}
const juce::String QoMainEngBase::getProgramName (int) { return {}; }
void QoMainEngBase::changeProgramName (int, const juce::String&) {}
// Writes nothing to the block, and `setStateInformation` ignores what it is given, so no state is
// kept through this pair.
void QoMainEngBase::getStateInformation (juce::MemoryBlock&) {}
void QoMainEngBase::setStateInformation (const void*, int) {}
