#pragma once

#include <juce_dsp/juce_dsp.h>

/** Turns a signal into a stream of reversed half-second chunks: a one-second ring is written
    forwards while it is read backwards from the mirror position, and a fade window silences the
    two points where the write and read positions cross. A sample comes out between 0 and 1 s
    after it went in. Handles one or two channels. */
class QoReverse
{
public:
    QoReverse();

    /** Sizes the ring to one second of the spec's sample rate (zero-filled), fills the fade
        window and starts writing at 0. Allocates. [message thread] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Replaces the first two channels of the block by the reversed signal; further channels
        are left alone. [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** Empties the ring and starts writing at 0. [audio thread] */
    void clear() noexcept;

    int getLength() const noexcept { return length; }
    int getWritePosition() const noexcept { return writePos; }

private:
    static constexpr int numRingChannels = 2;
    static constexpr int guardSamples = 16; // stay zero; position `length` reads one of them

    void writeBlock (const juce::dsp::AudioBlock<const float>& input, int numChannels, int numSamples) noexcept;

    float sampleRateF = 44100.0f;
    float invRate = 1.0f / 44100.0f;
    int length = 44100;
    int writePos = 0;
    juce::AudioBuffer<float> buffer;
    juce::dsp::LookupTableTransform<float> window;
};
