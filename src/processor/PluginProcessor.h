#pragma once

#include "params/QoParamBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's processor: what the host creates, queries, feeds with audio and deletes.
    Built and torn down on the message thread; processBlock runs on the host's audio thread.
    Its parameters, undo history and state trees come from QoParamBase. */
class QOVorbel4AudioProcessor : public juce::AudioProcessor,
                                public QoParamBase
{
public:
    QOVorbel4AudioProcessor();
    ~QOVorbel4AudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Hears every host parameter change, on whichever thread the host sets it from.
        [message thread, host automation thread or audio thread] */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The bus layout the processor is built with: stereo in and out, an optional mono side-chain. */
    static BusesProperties makeBusesProperties();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVorbel4AudioProcessor)
};
