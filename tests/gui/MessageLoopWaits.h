#pragma once

#include "gui/base/QoDelayedCall.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

// Waits on the message loop for something asynchronous to hold, never for a fixed time: a slow,
// loaded or sanitizer-built machine only makes a wait longer, never makes it end too early.
namespace qoguitest
{
/** Generous: it only bounds a wait for something that never comes. */
constexpr int waitLimitMs = 30000;

/** Runs the message loop (messages and timers) until holds() is true, for at most limitMs; it
    looks after every message, so a state that lasts only until the next timer is seen. Returns
    whether it holds. */
inline bool waitUntil (const std::function<bool()>& holds, int limitMs = waitLimitMs)
{
    auto* messages = juce::MessageManager::getInstance();
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
    while (! holds())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return holds();
        messages->runDispatchLoopUntil (0); // one message, or a millisecond without one
    }
    return true;
}

/** Delivers the messages posted so far (asynchronous value updates, async calls, command
    messages) and those they post in turn. Messages are delivered in the order they were posted,
    so a marker posted last has arrived once all before it have; a second marker then covers
    what the first batch posted. */
inline void deliverPendingMessages()
{
    for (int round = 0; round < 2; ++round)
    {
        auto arrived = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([arrived] { *arrived = true; });
        waitUntil ([arrived] { return *arrived; });
    }
}

/** Runs the message loop until every timer due within delayMs from now has run, then delivers
    what they posted. A marker call started now has to run (JUCE counts every timer, the marker
    too, from when its timer thread starts, which is at the first turn of the message loop in a
    process), and the time has to come (JUCE may call a timer started after an idle or busy
    stretch early); then a last marker started at that moment runs only once every timer already
    due has run (JUCE calls due timers in the order they fall due, in one batch). Unlike a fixed
    wait, this holds however late the timer thread posts (under a sanitizer, valgrind or on a
    loaded machine). */
inline void runTimersDueWithin (int delayMs)
{
    const auto due = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (delayMs, 0);
    bool counted = false, last = false;
    QoDelayedCall countingMarker, lastMarker;
    countingMarker.start (delayMs, [&counted] { counted = true; });
    waitUntil ([&counted, due] { return counted && juce::Time::getMillisecondCounter() >= due; });

    lastMarker.start (1, [&last] { last = true; });
    waitUntil ([&last] { return last; });
    deliverPendingMessages();
}

/** A step of runWhenDue: action, run delayMs after the start. */
struct TimedStep
{
    int delayMs;
    std::function<void()> action;
};

/** Starts a timer for every step at once and waits until all have run. Timers fire in the order
    they fall due, so each action sees the state before any timer due later has run: it can check
    that something has not happened yet, or act in between, however late the timer thread posts. */
inline void runWhenDue (std::initializer_list<TimedStep> steps)
{
    int done = 0;
    std::vector<std::unique_ptr<QoDelayedCall>> calls;
    for (const auto& step : steps)
    {
        calls.push_back (std::make_unique<QoDelayedCall>());
        calls.back()->start (step.delayMs, [&action = step.action, &done]
        {
            action();
            ++done;
        });
    }
    waitUntil ([&] { return done == (int) calls.size(); });
}
} // namespace qoguitest
