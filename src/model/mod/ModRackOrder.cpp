/*
 * Converts the rack order between its stored text and a list of units. Both directions pack a unit
 * into one number, ModId + 1 in the tens and the minimised mark in the last digit.
 */
#include "model/mod/ModRackOrder.h"

#include <algorithm>

std::vector<ModRackEntry> parseModRackOrder (const juce::String& rackText)
{
    std::vector<ModRackEntry> entries;
    if (rackText.isEmpty())
        return entries;

    juce::StringArray tokens;
    tokens.addTokens (rackText.substring (4), " \n\r\t", "");

    for (const auto& token : tokens)
    {
        const auto n = token.getIntValue();
        const auto id = n / 10;
        // Token 181 gives id 18 and remainder 1: ModId 17, minimised. An empty token reads as 0
        // and yields ModId -1.
        const ModRackEntry entry { id - 1, n - 10 * id >= 1 };

        const auto seen = std::any_of (entries.begin(), entries.end(),
                                       [&entry] (const ModRackEntry& e) { return e.modId == entry.modId; });
        if (! seen)
            entries.push_back (entry);
    }
    return entries;
}

juce::String formatModRackOrder (const std::vector<ModRackEntry>& units)
{
    if (units.empty())
        return {};

    juce::String text ("MOD:");
    for (size_t i = 0; i < units.size(); ++i)
    {
        if (i > 0)
            text << " ";
        text << juce::String (units[i].modId + 1) << (units[i].minimised ? "1" : "0");
    }
    return text;
}
