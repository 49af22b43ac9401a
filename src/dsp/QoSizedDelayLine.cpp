#include "dsp/QoSizedDelayLine.h"

#include <algorithm>

namespace
{
constexpr int minTotalSize = 4;
} // namespace

QoSizedDelayLine::Ring::Ring (int totalSize)
    : size (std::max (minTotalSize, totalSize))
{
    data.calloc ((size_t) numChannels * (size_t) size);
}

QoSizedDelayLine::QoSizedDelayLine()
{
    prepare (minTotalSize);
}

QoSizedDelayLine::~QoSizedDelayLine()
{
    deleteInTransit();
}

void QoSizedDelayLine::deleteInTransit() noexcept
{
    delete handedOver.exchange (nullptr, std::memory_order_acq_rel);
    delete givenBack.exchange (nullptr, std::memory_order_acq_rel);
}

void QoSizedDelayLine::prepare (int totalSize)
{
    deleteInTransit();
    running = std::make_unique<Ring> (totalSize);
    requestedSize.store (running->size, std::memory_order_release);
    runningSize.store (running->size, std::memory_order_release);
}

void QoSizedDelayLine::requestSize (int totalSize) noexcept
{
    requestedSize.store (std::max (minTotalSize, totalSize), std::memory_order_release);
}

bool QoSizedDelayLine::buildRequested()
{
    delete givenBack.exchange (nullptr, std::memory_order_acq_rel);

    const auto wanted = requestedSize.load (std::memory_order_acquire);
    if (wanted == runningSize.load (std::memory_order_acquire))
        return false;

    // The ring in transit stays untouched by the audio thread until it takes it, and once it
    // has taken it, it is the running ring: reading its size is safe either way.
    if (const auto* inTransit = handedOver.load (std::memory_order_acquire); inTransit != nullptr && inTransit->size == wanted)
        return false;

    auto ring = std::make_unique<Ring> (wanted);
    // Whoever exchanges a pointer out of the slot owns it, so a stale ring the audio thread
    // did not take is ours to delete.
    delete handedOver.exchange (ring.release(), std::memory_order_acq_rel);
    return true;
}

bool QoSizedDelayLine::takeHandedOver() noexcept
{
    // The old ring needs the return slot; a ring given back earlier must be collected first.
    if (givenBack.load (std::memory_order_acquire) != nullptr)
        return false;

    const auto wanted = requestedSize.load (std::memory_order_acquire);
    if (wanted == running->size)
        return false;

    auto* next = handedOver.exchange (nullptr, std::memory_order_acq_rel);
    if (next == nullptr)
        return false;

    if (next->size != wanted)
    {
        // Built for an earlier request: back it goes, and the message thread builds anew.
        givenBack.store (next, std::memory_order_release);
        return false;
    }

    carryOver (*running, *next);
    givenBack.store (running.release(), std::memory_order_release);
    running.reset (next);
    runningSize.store (next->size, std::memory_order_release);
    return true;
}

void QoSizedDelayLine::carryOver (const Ring& from, Ring& to) noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        const auto count = std::min ({ from.recorded[(size_t) c], from.size, to.size - 1 });
        const auto* src = from.channel (c);
        auto* dst = to.channel (c);

        // The newest sample lands just before the new write position 0.
        auto readIndex = from.write[(size_t) c];
        for (int j = 0; j < count; ++j)
        {
            readIndex = readIndex == 0 ? from.size - 1 : readIndex - 1;
            dst[to.size - 1 - j] = src[readIndex];
        }
        to.write[(size_t) c] = 0;
        to.recorded[(size_t) c] = count;
    }
}

void QoSizedDelayLine::clear() noexcept
{
    running->recorded.fill (0);
}
