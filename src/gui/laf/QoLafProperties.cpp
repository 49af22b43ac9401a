/*
 * Converts the loosely typed values in a component's property set to text, numbers, flags and
 * colours. Each reader looks its key up once, then either passes the stored value to the matching
 * converter or returns the caller's default unconverted.
 */
#include "gui/laf/QoLafProperties.h"

namespace QoLafProps
{
juce::Identifier modKey (int slot)            { return "Mod" + juce::String (slot); }
juce::Identifier polIndexKey (int slot)       { return "polindex" + juce::String (slot); }
juce::Identifier modTrackColourKey (int slot) { return "mod" + juce::String (slot) + "trkcolor"; }

juce::String textFrom (const juce::var& value)
{
    return value.toString();
}

float numberFrom (const juce::var& value)
{
    // Numeric types and booleans skip the text route, so true gives 1; the text "true" goes
    // through the parser below and gives 0.
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return (float) static_cast<double> (value);

    return (float) value.toString().getDoubleValue();
}

int flagFrom (const juce::var& value)
{
    // Going through text cuts off fractions: a stored 0.9 becomes "0.9" and reads 0.
    return value.toString().getIntValue();
}

juce::Colour colourFrom (const juce::var& value)
{
    return juce::Colour::fromString (value.toString());
}

namespace
{
// Null means the key is absent, which lets the readers tell that apart from a present but empty
// value. The pointer refers into the component's own set, so use it before that set changes.
const juce::var* find (const juce::Component& component, const juce::Identifier& key)
{
    return component.getProperties().getVarPointer (key);
}
} // namespace

juce::String readText (const juce::Component& component, const juce::Identifier& key, const juce::String& defaultText)
{
    const auto* value = find (component, key);
    return value != nullptr ? textFrom (*value) : defaultText;
}

float readNumber (const juce::Component& component, const juce::Identifier& key, float defaultValue)
{
    const auto* value = find (component, key);
    return value != nullptr ? numberFrom (*value) : defaultValue;
}

int readFlag (const juce::Component& component, const juce::Identifier& key, int defaultValue)
{
    const auto* value = find (component, key);
    return value != nullptr ? flagFrom (*value) : defaultValue;
}

juce::Colour readColour (const juce::Component& component, const juce::Identifier& key, juce::Colour defaultColour)
{
    const auto* value = find (component, key);
    return value != nullptr ? colourFrom (*value) : defaultColour;
}
} // namespace QoLafProps
