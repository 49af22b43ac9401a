#pragma once

#include <functional>

/** The eight LFO waveforms as plain functions of the phase, from which the LFO panel builds its
    lookup tables, icons and live display. The index is the LFO waveform number. The drawn shapes
    follow the audible ones closely but not exactly (a bell instead of the raised cosine, a power
    S-curve, a square that turns on just above half a cycle). */
class qoWavetableHandler
{
public:
    static constexpr int numWaveforms = 8;

    /** The waveform function for index (0 bell, 1 triangle, 2 ramp up, 3 S-curve, 4 zig-zag,
        5 square, 6 three steps, 7 four steps), mapping a phase in 0..1 to a value in 0..1.
        An index outside 0..7 is clamped into that range. The functions keep no state.
        [any thread] */
    static std::function<float (float)> getWavetableFunc (int index);
};
