#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace QoPollTimers
{
/** Starts each of the timers at intervalMs (unless it runs) while the component is showing and
    neither it nor a parent is disabled (and, where the caller says so, its owner allows it, e.g.
    is not minimised); stops them otherwise. Polling widgets call it from their visibility,
    hierarchy and enablement hooks and from a slow check timer. [message thread] */
inline void runWhileShowing (juce::MultiTimer& timers, const juce::Component& component, std::initializer_list<int> timerIds,
                             int intervalMs, bool allowed = true)
{
    const bool run = allowed && component.isShowing() && component.isEnabled();
    for (int id : timerIds)
    {
        if (! run)
            timers.stopTimer (id);
        else if (! timers.isTimerRunning (id))
            timers.startTimer (id, intervalMs);
    }
}
} // namespace QoPollTimers
