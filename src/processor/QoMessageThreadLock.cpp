#include "processor/QoMessageThreadLock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

QoMessageThreadLock::QoMessageThreadLock() { acquireMessageThreadLock(); }

QoMessageThreadLock::~QoMessageThreadLock() { releaseMessageThreadLock(); }

void QoMessageThreadLock::acquireMessageThreadLock()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (lock != nullptr || messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager())
        return;

    auto candidate = std::make_unique<juce::MessageManager::Lock>();

    // tryEnter waits until the message thread parks in the lock's message, or until abort():
    // a watchdog aborts the wait once the limit has passed.
    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;
    std::thread watchdog ([&]
    {
        std::unique_lock<std::mutex> guard (mutex);
        if (! finishedSignal.wait_for (guard, std::chrono::milliseconds (waitLimitMs), [&] { return finished; }))
            candidate->abort();
    });

    const auto gained = candidate->tryEnter();
    {
        const std::lock_guard<std::mutex> guard (mutex);
        finished = true;
    }
    finishedSignal.notify_one();
    watchdog.join();

    if (gained)
        lock = std::move (candidate);
}

void QoMessageThreadLock::releaseMessageThreadLock() noexcept
{
    // The lock's destructor lets the message thread go on.
    lock.reset();
}
