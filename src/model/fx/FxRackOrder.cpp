#include "model/fx/FxRackOrder.h"

#include "model/fx/FxPropertyText.h"

#include <algorithm>

FxRackOrder parseFxRackOrder (const juce::String& rackText)
{
    FxRackOrder order;

    if (rackText.isEmpty())
        return order;

    juce::StringArray tokens;
    tokens.addTokens (rackText.substring (3), " \n\r\t", "");

    for (const auto& token : tokens)
    {
        // The minimised digit (n % 10) matters only to the rack frame.
        const auto fxId = FxPropertyText::toInt (token) / 10 - 1;

        if (std::find (order.begin(), order.end(), fxId) == order.end())
            order.push_back (fxId);
    }

    return order;
}
