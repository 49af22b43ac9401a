#pragma once

#include <juce_events/juce_events.h>

#include <memory>

/** Holds the message thread's lock while a plug-in instance is built or torn down on a thread
    that is not the message thread (an LV2 host's instantiate and cleanup may run anywhere), so
    that no timer callback, listener or async message of the instance runs on the message thread
    meanwhile.

    The processor derives from it first, so the lock it takes is held from before any other base
    is built and, on tear-down, until every member and base is gone. On the message thread, or
    with no message manager, it holds nothing. It waits for the message thread at most
    waitLimitMs: one that is not running, or is busy that long, is not waited for any longer, and
    the work goes on without the lock rather than hang the host. */
class QoMessageThreadLock
{
public:
    static constexpr int waitLimitMs = 2000;

    /** Takes the lock. [any thread] */
    QoMessageThreadLock();
    /** Lets it go, if still held. */
    ~QoMessageThreadLock();

    /** Takes the lock unless held already. [any thread] */
    void acquireMessageThreadLock();
    /** Lets it go. [the thread that took it] */
    void releaseMessageThreadLock() noexcept;

    /** Whether this holder has the lock (never on the message thread itself). */
    bool holdsMessageThreadLock() const noexcept { return lock != nullptr; }

private:
    std::unique_ptr<juce::MessageManager::Lock> lock;

    JUCE_DECLARE_NON_COPYABLE (QoMessageThreadLock)
};
