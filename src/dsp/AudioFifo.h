#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <mutex>

/** Lock-free queue of mono float samples between one producer thread and one consumer thread
    (the scope unit on the audio thread and the scope display on the message thread). One slot
    always stays empty, so a queue of capacity C holds at most C − 1 samples. A write stores a
    whole block or nothing; a read takes exactly the samples asked for or nothing. */
class AudioFifo
{
public:
    /** The ring's contents start undefined; only written samples are ever read. [message thread] */
    explicit AudioFifo (int capacity);

    /** Empties the queue and changes its capacity (at least 1). Allocates; the producer may not
        run meanwhile, while a read on another thread waits for it (the host prepares on any
        thread while the display keeps reading). [any thread but the producer's] */
    void resize (int capacity);

    /** Stores all numSamples samples, or nothing when they do not fit; returns false only then
        (a count below 1 stores nothing and returns true). [producer thread] */
    bool writeMono (const float* source, int numSamples) noexcept;

    /** Copies exactly numSamples samples out, or nothing when fewer are ready (or the count is
        below 1). Excludes resize, never the producer. [consumer thread] */
    void readMono (float* destination, int numSamples) noexcept;

    /** Samples ready to read. [either end] */
    int getNumReady() const noexcept;

    /** Samples a write may store now (capacity − 1 − ready). [either end] */
    int getFreeSpace() const noexcept;

    int getCapacity() const noexcept { return capacity.load(); }

private:
    /** Samples ready between a read and a write position loaded by the caller. */
    int readyBetween (int r, int w) const noexcept;

    std::atomic<int> capacity;
    std::atomic<int> readPos { 0 };
    std::atomic<int> writePos { 0 };
    juce::AudioBuffer<float> buffer;
    /** Taken by resize and readMono only: the buffer never moves under a read. */
    std::mutex resizeLock;
};
