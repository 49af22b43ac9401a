#pragma once

#include "model/QoPublished.h"

#include <juce_core/juce_core.h>

#include <array>

namespace ctrlseq
{
constexpr int numTracks = 16;
constexpr int numPatterns = 12;
/** Longest pattern, in steps; a track cannot hold more non-overlapping gate blocks. */
constexpr int maxPatternSteps = 32;

/** The gate blocks of one track: ranges of steps [start, end). */
using GateList = QoFixedList<juce::Range<int>, maxPatternSteps>;
/** The gate lists of the 16 tracks of one pattern. */
using PatternGates = std::array<GateList, numTracks>;
/** The gate lists of all patterns. */
using AllPatternGates = std::array<PatternGates, numPatterns>;

/** One track's gate in the current block: open or closed, and the sample of the block at
    which it switches (-1: from the first sample). */
struct TrackGate
{
    bool gateOn = false;
    int gateOffset = 0;

    /** The sample an opening gate opens at, or −1: a closing gate carries the sample it closes
        at, which is no start for what a gate triggers. */
    int openingOffset() const noexcept { return gateOn ? gateOffset : -1; }

    bool operator== (const TrackGate& other) const noexcept
    {
        return gateOn == other.gateOn && gateOffset == other.gateOffset;
    }
};
} // namespace ctrlseq
