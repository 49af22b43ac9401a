#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Rack order texts as the editor stores them. Only juce_core is used, so the plug-in bench,
    built against the host kit's JUCE configuration, shares these with the tests. */
namespace rackorder
{
/** 0 .. count − 1, or the reverse. */
inline std::vector<int> idsUpTo (int count, bool reversed = false)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back (reversed ? count - 1 - i : i);
    return ids;
}

/** The FX rack text: a token (type + 1) × 10 per unit. */
inline juce::String fxOrderText (const std::vector<int>& ids)
{
    juce::String text ("FX:");
    for (const auto id : ids)
        text << (id + 1) * 10 << " ";
    return text.trimEnd();
}

/** The modulation rack text: a token (ModId + 1) × 10 plus the power digit 1 per slot. */
inline juce::String modOrderText (const std::vector<int>& ids)
{
    juce::String text ("MOD:");
    for (const auto id : ids)
        text << (id + 1) * 10 + 1 << " ";
    return text.trimEnd();
}
} // namespace rackorder
