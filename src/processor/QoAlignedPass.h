#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The input as the processor passes it on unprocessed, while the host bypasses it or while its
    start-up gate is closed: delayed by the latency the processor reports to the host, so that
    the host's compensation lines it up with every other track just as it does the processed
    output.

    It hears the main input of every block, processed or not, so a pass starts with the audio
    just before it. A new delay crossfades from the old one over fadeSeconds; a delay that
    changes again during a fade is taken once that fade has finished.

    prepare allocates [the thread that prepares the processor]; everything else runs on the
    audio thread and never allocates. */
class QoAlignedPass
{
public:
    static constexpr double fadeSeconds = 0.01;

    /** Sizes the rings for numChannels channels and delays up to maximumDelay samples, and
        clears them. Allocates. [while the audio thread is not running] */
    void prepare (double sampleRate, int numChannels, int maximumDelay);

    /** Empties the rings and takes the wanted delay at once. */
    void reset() noexcept;

    /** The delay to follow, in samples, held to [0, maximum]. */
    void setDelay (int samples) noexcept;

    /** Remembers the first channels of the block without changing them. */
    void push (const float* const* channels, int numChannels, int numSamples) noexcept;

    /** Remembers the first channels of the block and replaces them with the delayed input. */
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    /** Longest run written before it is read back; the rings hold it on top of the delay. */
    static constexpr int pieceSize = 256;

    void write (const float* const* channels, int numChannels, int start, int numSamples) noexcept;
    void read (float* const* channels, int numChannels, int start, int numSamples) noexcept;
    float delayed (size_t channel, size_t position, int delay) const noexcept
    {
        return rings[channel][(position - (size_t) delay) & mask];
    }

    std::vector<std::vector<float>> rings;
    size_t mask = 0;
    size_t writePosition = 0;
    int maximumDelay = 0;
    int fadeLength = 1;
    int wantedDelay = 0;
    int currentDelay = 0;
    int previousDelay = 0;
    int fadeDone = 0; // samples of the running fade already read; fadeLength when none runs
};
