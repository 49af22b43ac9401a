#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

/** Base of the engine root: a juce::AudioProcessor used only as a container (it is never handed
    to a host, so its host-facing answers are constant and empty), plus the processing spec and
    the transport state that the processor's block road keeps between blocks.

    The transport fields are written and read by the processor on the audio thread only (and
    while the audio thread is stopped, from prepareToPlay). */
class QoMainEngBase : public juce::AudioProcessor
{
public:
    /** Two stereo buses, "Input" and "Output", neither active by default. [message thread] */
    QoMainEngBase();
    ~QoMainEngBase() override;

    const juce::String getName() const override;
    void prepareToPlay (double, int) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;

    /** Copy of the processor's spec; {1000 Hz, 10 samples, 2 channels} until prepared. */
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };

    bool playing = false;          ///< the host transport ran in the last block
    bool loopEndNear = false;      ///< a looping transport is about to wrap
    bool jumpedBack = false;       ///< the position moved backwards: restart modulators and clock
    bool transportStopped = true;  ///< no running transport yet: the next playing block resets
    double lastPpq = -1.0;         ///< host position of the previous looping block, quarter notes
    /** Tempo last handed to the data models. It starts at a value no host reports (a missing
        tempo counts as 0), so the first playing block always hands its tempo on, 10 bpm too. */
    float lastBpm = -1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE (QoMainEngBase)
};
