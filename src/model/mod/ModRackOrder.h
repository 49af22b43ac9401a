#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One unit named by the modulation rack's order text: its ModId and whether it is minimised. */
struct ModRackEntry
{
    int modId = -1;
    bool minimised = false;

    bool operator== (const ModRackEntry& other) const noexcept
    {
        return modId == other.modId && minimised == other.minimised;
    }
};

/** True for the 42 ModIds that have a unit: LFO 0-7, random 8-11, envelope follower 12-15, XY
    pad 16-19, step sequencer 24-27, shaper 28-31, 2D LFO 32-35, macro 40-41, gate sequencer
    48-51, math 52-55. Rack entries come from stored texts and may name none. */
constexpr bool isModUnitId (int modId) noexcept
{
    return (modId >= 0 && modId <= 19) || (modId >= 24 && modId <= 35) || modId == 40 || modId == 41
        || (modId >= 48 && modId <= 55);
}

/** Reads the rack order text ("MOD:10 181 560"): empty text is an empty rack; otherwise the
    first four characters are dropped, whatever they are, and the rest is split at every space,
    line feed, carriage return and tab (two separators in a row give an empty token). Each token n
    (its leading integer, 0 when none) names ModId n / 10 − 1, minimised when n − 10 × (n / 10) ≥ 1.
    A repeated ModId counts once, at its first place. Entries naming no unit are kept, so every
    consumer skips what isModUnitId rejects. */
std::vector<ModRackEntry> parseModRackOrder (const juce::String& rackText);

/** The order text of these units: "MOD:" and one token (ModId + 1) × 10 + minimised per unit,
    separated by single spaces; the empty text for no unit. */
juce::String formatModRackOrder (const std::vector<ModRackEntry>& units);
