/*
 * Lends pooled audio buffers by first fit: a free buffer that is large enough, else a free one
 * enlarged, else a new one. The lock guards the list and the inUse flags, while allocation happens
 * outside it. A ScratchBuffer borrows on construction, views the pooled memory and returns it on
 * destruction.
 */
#include "dsp/BufferCache.h"

BufferCacheItem::BufferCacheItem (int channels, int samples)
    : buffer (channels, samples), numChannels (channels), numSamples (samples)
{
}

BufferCache::BufferCache()
{
    for (int i = 0; i < initialItems; ++i)
        items.add (std::make_unique<BufferCacheItem> (initialChannels, initialSamples));
}

int BufferCache::getNumItems() const
{
    const juce::ScopedLock sl (lock);
    return items.size();
}

const BufferCacheItem* BufferCache::getItem (int index) const
{
    const juce::ScopedLock sl (lock);
    return items[index];
}

BufferCacheItem& BufferCache::borrow (int channels, int samples)
{
    BufferCacheItem* taken = nullptr;

    {
        const juce::ScopedLock sl (lock);

        for (auto* item : items)
        {
            // Compares the allocated size, not the last loan's, so a 1 × 512 loan leaves a 2 ×
            // 44100 buffer fit for larger ones.
            if (! item->inUse && item->buffer.getNumChannels() >= channels && item->buffer.getNumSamples() >= samples)
            {
                taken = item;
                taken->numChannels = channels;
                taken->numSamples = samples;
                break;
            }
        }

        if (taken == nullptr)
        {
            for (auto* item : items)
            {
                if (! item->inUse)
                {
                    taken = item;
                    break;
                }
            }
        }

        // Claimed under the same lock as the search, so no other borrow can pick this item.
        if (taken != nullptr)
            taken->inUse = true;
    }

    if (taken == nullptr)
    {
        // Every buffer is lent out: grow by one, allocating outside the lock.
        auto fresh = std::make_unique<BufferCacheItem> (channels, samples);
        // Set before the item joins the list, where another borrow could otherwise take it.
        fresh->inUse = true;
        const juce::ScopedLock sl (lock);
        return *items.add (std::move (fresh));
    }

    // The item is ours now, so it can be resized without the lock.
    if (taken->buffer.getNumChannels() < channels || taken->buffer.getNumSamples() < samples)
    {
        taken->numChannels = channels;
        taken->numSamples = samples;
        // Both dimensions are replaced: 2 × 44100 asked for 1 × 50000 becomes 1 × 50000.
        taken->buffer.setSize (channels, samples, false, false, false);
    }

    return *taken;
}

void BufferCache::giveBack (BufferCacheItem& item)
{
    const juce::ScopedLock sl (lock);
    item.inUse = false;
}

ScratchBuffer::ScratchBuffer (int channelsToBorrow, int samplesToBorrow)
    : item (pool->borrow (juce::jmax (0, channelsToBorrow), juce::jmax (0, samplesToBorrow)))
{
    // Uses the loan's size, so clear() touches only the requested region.
    setDataToReferTo (item.buffer.getArrayOfWritePointers(), item.numChannels, item.numSamples);
    clear();
}

ScratchBuffer::~ScratchBuffer()
{
    pool->giveBack (item);
}
