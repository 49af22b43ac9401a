#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** One call made after a delay, owned by the component that asks for it: it is cancelled with
    its owner, and nothing is left behind when the message loop never turns (as a pending
    juce::Timer::callAfterDelay would be). [message thread] */
class QoDelayedCall : private juce::Timer
{
public:
    ~QoDelayedCall() override { stopTimer(); }

    /** Replaces a call still waiting. */
    void start (int delayMs, std::function<void()> toCall)
    {
        call = std::move (toCall);
        startTimer (delayMs);
    }

private:
    void timerCallback() override
    {
        stopTimer();
        if (call)
            call();
    }

    std::function<void()> call;
};
