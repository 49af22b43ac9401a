#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

/** Hands a finished copy of a value from one writer thread to one reader thread without locks
    and without allocating: a triple buffer. The writer fills a private slot and publishes it;
    the reader takes the most recent published slot and keeps reading it until it takes again.

    T must be copyable without allocating when it crosses to the audio thread (plain structs,
    std::array, QoFixedList), because the slots are preallocated once and reused. */
template <typename T>
class QoPublished
{
public:
    QoPublished() = default;

    explicit QoPublished (const T& initial)
    {
        for (auto& slot : slots)
            slot = initial;
    }

    /** The writer's private slot, to be filled and then published. [writer thread] */
    T& editSlot() noexcept { return slots[(size_t) writeIndex]; }

    /** Makes the writer's slot the latest copy. [writer thread] */
    void publish() noexcept
    {
        const auto previous = middle.exchange (writeIndex | freshBit, std::memory_order_acq_rel);
        writeIndex = previous & indexMask;
    }

    /** Copies value into the writer's slot and publishes it. [writer thread] */
    void write (const T& value)
    {
        editSlot() = value;
        publish();
    }

    /** Takes the latest published copy if there is a newer one; returns true if it changed.
        [reader thread] */
    bool acquire() noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & freshBit) == 0)
            return false;
        const auto previous = middle.exchange (readIndex, std::memory_order_acq_rel);
        readIndex = previous & indexMask;
        return true;
    }

    /** The copy the reader took last; stays unchanged until the reader's next acquire().
        [reader thread] */
    const T& read() const noexcept { return slots[(size_t) readIndex]; }

    /** acquire() and read() in one. [reader thread] */
    const T& latest() noexcept
    {
        acquire();
        return read();
    }

private:
    static constexpr std::uint32_t freshBit = 4, indexMask = 3;

    std::array<T, 3> slots {};
    std::uint32_t writeIndex = 0;
    std::uint32_t readIndex = 1;
    std::atomic<std::uint32_t> middle { 2 };
};

/** A list with fixed capacity stored in place: copying it never allocates, so it can be
    published to the audio thread. Pushing past the capacity drops the item and says so. */
template <typename T, int Capacity>
class QoFixedList
{
public:
    static_assert (Capacity > 0);

    bool push_back (const T& item) noexcept (std::is_nothrow_copy_assignable_v<T>)
    {
        if (count >= Capacity)
            return false;
        items[(size_t) count++] = item;
        return true;
    }

    void clear() noexcept { count = 0; }
    int size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    static constexpr int capacity() noexcept { return Capacity; }

    const T& operator[] (int i) const noexcept { return items[(size_t) i]; }
    T& operator[] (int i) noexcept { return items[(size_t) i]; }

    const T* begin() const noexcept { return items.data(); }
    const T* end() const noexcept { return items.data() + count; }
    T* begin() noexcept { return items.data(); }
    T* end() noexcept { return items.data() + count; }

    bool operator== (const QoFixedList& other) const noexcept
    {
        if (count != other.count)
            return false;
        for (int i = 0; i < count; ++i)
            if (! (items[(size_t) i] == other.items[(size_t) i]))
                return false;
        return true;
    }

    bool operator!= (const QoFixedList& other) const noexcept { return ! (*this == other); }

private:
    std::array<T, (size_t) Capacity> items {};
    int count = 0;
};
