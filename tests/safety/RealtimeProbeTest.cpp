/*
 * Checks the allocation and lock-wait counters themselves, in two ways. The first test runs a
 * table of small actions, each under fresh counters, and compares whether anything was counted
 * with what the row expects. The second keeps another thread locking and allocating while this
 * thread only yields, and expects both counts to stay at zero.
 */
#include "safety/LockWaitCounter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

// The audio-thread checks are only as good as the probes behind them: each probe must see the
// kinds of call it stands for, and nothing else.

namespace
{
/** Where allocated pointers escape to, so the optimiser cannot drop an allocation and its
    release as a pair. */
void* volatile escapedPointer = nullptr;
} // namespace

TEST (RealtimeProbes, SeeEveryKindOfLockAndAllocationTheyStandFor)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
        bool allocates;
        bool waits;
    };

    std::mutex mutex;
    std::shared_mutex sharedMutex;
    std::condition_variable condition;
    juce::CriticalSection criticalSection;
    juce::WaitableEvent event;
    std::atomic<int> atomicValue { 0 };

    // The std::function objects are built here, before any counter exists, so their own
    // construction cannot affect a count. The try-lock and atomic rows expect nothing counted,
    // which guards against a probe that reports too much.
    const Case cases[] = {
        { "std::mutex", [&] { std::lock_guard<std::mutex> l (mutex); }, false, true },
        { "juce::CriticalSection", [&] { const juce::ScopedLock l (criticalSection); }, false, true },
        { "std::shared_mutex shared", [&] { std::shared_lock<std::shared_mutex> l (sharedMutex); }, false, true },
        { "std::shared_mutex exclusive", [&] { std::unique_lock<std::shared_mutex> l (sharedMutex); }, false, true },
        { "condition wait", [&] { std::unique_lock<std::mutex> l (mutex); condition.wait_for (l, std::chrono::microseconds (1)); }, false, true },
        { "juce::WaitableEvent", [&] { event.wait (1); }, false, true },
        { "try-lock", [&] { if (mutex.try_lock()) mutex.unlock(); }, false, false },
        { "atomic", [&] { atomicValue.fetch_add (1); }, false, false },
        { "operator new", [] { auto p = std::make_unique<double>(); escapedPointer = p.get(); }, true, false },
        { "std::vector", [] { std::vector<float> v (64); escapedPointer = v.data(); }, true, false },
        { "juce::HeapBlock", [] { juce::HeapBlock<float> h (64); escapedPointer = h.get(); }, true, false },
        { "juce::String", [] { juce::String s ("a string longer than any small-string buffer"); juce::ignoreUnused (s); }, true, false },
    };

    for (const auto& c : cases)
    {
        std::size_t allocations = 0, waits = 0;
        {
            qotest::AllocationCounter allocationCounter;
            qotest::LockWaitCounter waitCounter;
            c.run();
            // Copied out while the counters still live; the checks come after the scope, so
            // allocations made by the test framework are not counted.
            allocations = allocationCounter.getCount();
            waits = waitCounter.getCount();
        }
        // Compares presence, not number, since one library call may allocate or lock more than
        // once.
        EXPECT_EQ (allocations > 0, c.allocates) << c.name;
        EXPECT_EQ (waits > 0, c.waits) << c.name;
    }
}

TEST (RealtimeProbes, CountOnlyTheThreadTheyLiveOn)
{
    std::mutex mutex;
    std::atomic<bool> ready { false }, done { false };
    std::thread other ([&]
    {
        ready = true;
        while (! done)
        {
            std::lock_guard<std::mutex> l (mutex);
            juce::ignoreUnused (std::make_unique<int>());
        }
    });
    // Waits until the other thread is running; otherwise counting could be over before it did
    // anything.
    while (! ready)
        std::this_thread::yield();

    std::size_t allocations = 0, waits = 0;
    {
        qotest::AllocationCounter allocationCounter;
        qotest::LockWaitCounter waitCounter;
        // The yields give the other thread chances to lock and allocate while the counters are
        // open, without doing either here.
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        allocations = allocationCounter.getCount();
        waits = waitCounter.getCount();
    }
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (waits, 0u);

    // Must come before join(), as the other thread loops until it sees this flag.
    done = true;
    other.join();
}
