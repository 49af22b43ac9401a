#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One pooled buffer and the size of its current loan. */
struct BufferCacheItem
{
    BufferCacheItem (int channels, int samples);

    juce::AudioBuffer<float> buffer;
    bool inUse = false;
    int numChannels;
    int numSamples;

    JUCE_DECLARE_NON_COPYABLE (BufferCacheItem)
};

/** A process-wide pool of audio buffers that the message thread borrows for short work without
    allocating: borrow through a ScratchBuffer, which gives its buffer back when it goes.

    The pool is shared through juce::SharedResourcePointer<BufferCache>; every ScratchBuffer holds
    it for the length of its loan. A display that borrows on every refresh should hold one as a
    member too, so the pool (ten 2 × 44100 buffers) is built once rather than at every refresh.
    Not for the audio thread: borrowing takes a lock and may allocate. */
class BufferCache
{
public:
    /** Creates the pool with its ten 2 × 44100 buffers. [message thread] */
    BufferCache();

    /** The number of pooled buffers; it only grows. [message thread] */
    int getNumItems() const;

    /** A pooled buffer for inspection, or nullptr when index is out of range. [message thread] */
    const BufferCacheItem* getItem (int index) const;

    static constexpr int initialItems = 10;
    static constexpr int initialChannels = 2;
    static constexpr int initialSamples = 44100;

private:
    friend class ScratchBuffer;

    /** Takes a free buffer of at least channels × samples, resizing a smaller free one, or adds
        a new one when every buffer is lent out. [message thread] */
    BufferCacheItem& borrow (int channels, int samples);

    /** Marks a borrowed buffer free again; it keeps its current size. [message thread] */
    void giveBack (BufferCacheItem& item);

    juce::CriticalSection lock;
    juce::OwnedArray<BufferCacheItem> items;

    JUCE_DECLARE_NON_COPYABLE (BufferCache)
};

/** A loan from the pool, presented as an ordinary audio buffer of the requested size, cleared.
    It refers to the pooled memory and gives it back when destroyed. Create and destroy it on the
    same thread, off the audio thread; with the pool alive and a buffer free, a loan of up to
    2 × 44100 samples allocates nothing. */
class ScratchBuffer : public juce::AudioBuffer<float>
{
public:
    /** Borrows channelsToBorrow × samplesToBorrow (negative sizes count as 0). [message thread] */
    ScratchBuffer (int channelsToBorrow, int samplesToBorrow);

    /** Gives the buffer back to the pool. [message thread] */
    ~ScratchBuffer();

    /** The pooled buffer this loan refers to. */
    const BufferCacheItem& getItem() const noexcept { return item; }

private:
    juce::SharedResourcePointer<BufferCache> pool;
    BufferCacheItem& item;

    JUCE_DECLARE_NON_COPYABLE (ScratchBuffer)
};
