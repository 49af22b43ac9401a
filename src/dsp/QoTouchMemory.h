#pragma once

#include <juce_dsp/juce_dsp.h>

/** Makes a freshly sized delay line's memory resident (JUCE's line or one with its interface).
    [message thread, from prepare]

    JUCE sizes a line with zeroed memory that the system maps in page by page on first touch,
    and its reset() clears the whole line once anything was written. A line that ran for a
    moment and is then reset on the audio thread (a filter type chosen again, a unit switched
    back on) would take a page fault for every page it never wrote, all in that one block: for
    a line of a second and more, milliseconds. Writing one sample and clearing here moves that
    cost to the thread that sized the line. */
template <typename DelayLine>
void touchDelayLine (DelayLine& line) noexcept
{
    line.pushSample (0, 0);
    line.reset();
}
