/*
 * Converts between the rack text and a duplicate-free list of unit types in chain order.
 */
#include "model/fx/FxRackOrder.h"

#include "model/fx/FxPropertyText.h"

#include <algorithm>

FxRackEntries readFxRackEntries (const juce::String& rackText)
{
    FxRackEntries entries;

    juce::StringArray tokens;
    tokens.addTokens (rackText.substring (3), " \n\r\t", "");
    tokens.removeEmptyStrings (false);

    for (const auto& token : tokens)
    {
        const auto n = FxPropertyText::toInt (token);
        // "121" gives type 11, minimised; "10" gives type 0, open. A token without leading digits
        // reads as 0 and gives type -1, which stays in the list for readers to skip.
        const FxRackEntry entry { n / 10 - 1, n % 10 >= 1 };

        if (std::none_of (entries.begin(), entries.end(), [&entry] (const FxRackEntry& e) { return e.fxId == entry.fxId; }))
            entries.push_back (entry);
    }

    return entries;
}

FxRackOrder parseFxRackOrder (const juce::String& rackText)
{
    FxRackOrder order;

    for (const auto& entry : readFxRackEntries (rackText))
        order.push_back (entry.fxId);

    return order;
}

juce::String writeFxRackText (const std::vector<FxRackEntry>& entries)
{
    if (entries.empty())
        return "FX:10";

    juce::StringArray tokens;
    // The inverse of the reader: type 11, minimised, is written as 12 then 1, "121".
    for (const auto& entry : entries)
        tokens.add (juce::String (entry.fxId + 1) + (entry.minimised ? "1" : "0"));

    return "FX:" + tokens.joinIntoString (" ");
}
