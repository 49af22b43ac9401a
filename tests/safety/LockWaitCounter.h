#pragma once

#include <cstddef>

namespace qotest
{
/** Counts the calls that may block the current thread on a lock, made by that thread while the
    counter is alive: mutex locks (std::mutex, juce::CriticalSection), reader-writer locks
    (std::shared_mutex, juce::ReadWriteLock's inner mutex), condition-variable waits
    (juce::WaitableEvent) and semaphore waits. Every such call counts, contended or not, so a
    lock on the audio thread shows up on every run rather than only when another thread happens
    to hold it. Try-locks never wait and are not counted; juce::SpinLock spins on an atomic
    without calling into the system and cannot be seen here.

    Works by interposing the POSIX entry points in the test executable that links it. */
class LockWaitCounter
{
public:
    LockWaitCounter();
    ~LockWaitCounter();

    std::size_t getCount() const noexcept;

private:
    std::size_t startCount;
    bool wasCounting;
};
} // namespace qotest
