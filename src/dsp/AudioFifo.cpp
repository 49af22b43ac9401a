#include "dsp/AudioFifo.h"

#include <algorithm>

AudioFifo::AudioFifo (int capacityToUse)
    : capacity (std::max (1, capacityToUse)), buffer (1, capacity.load())
{
}

void AudioFifo::resize (int newCapacity)
{
    const std::lock_guard<std::mutex> lock (resizeLock);
    writePos.store (0);
    readPos.store (0);
    capacity = std::max (1, newCapacity);
    buffer.setSize (1, capacity.load(), false, false, false);
}

int AudioFifo::getNumReady() const noexcept
{
    const auto r = readPos.load();
    const auto w = writePos.load();
    return readyBetween (r, w);
}

int AudioFifo::readyBetween (int r, int w) const noexcept
{
    return w >= r ? w - r : w - r + capacity;
}

int AudioFifo::getFreeSpace() const noexcept
{
    return capacity - 1 - getNumReady();
}

bool AudioFifo::writeMono (const float* source, int numSamples) noexcept
{
    if (numSamples < 1)
        return true;

    const auto r = readPos.load();
    const auto w = writePos.load();
    if (capacity - 1 - readyBetween (r, w) < numSamples)
        return false;

    // At most two copies: up to the ring's end, then from its start.
    const auto first = std::min (numSamples, capacity - w);
    const auto second = numSamples - first;
    auto* ring = buffer.getWritePointer (0);
    std::copy_n (source, first, ring + w);
    std::copy_n (source + first, second, ring);

    // The samples are in place before the new position is published. Only this end moves
    // writePos, so w still holds it.
    auto next = w + numSamples;
    if (next >= capacity)
        next -= capacity;
    writePos.store (next);
    return true;
}

void AudioFifo::readMono (float* destination, int numSamples) noexcept
{
    if (numSamples < 1)
        return;

    const std::lock_guard<std::mutex> lock (resizeLock);
    const auto r = readPos.load();
    const auto w = writePos.load();
    if (readyBetween (r, w) < numSamples)
        return;

    const auto first = std::min (numSamples, capacity - r);
    const auto second = numSamples - first;
    const auto* ring = buffer.getReadPointer (0);
    std::copy_n (ring + r, first, destination);
    std::copy_n (ring, second, destination + first);

    // Only this end moves readPos, so r still holds it.
    auto next = r + numSamples;
    if (next >= capacity)
        next -= capacity;
    readPos.store (next);
}
