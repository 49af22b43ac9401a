#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace paramtest
{
/** A tree's property names in their stored order. */
inline juce::StringArray namesOf (const juce::ValueTree& tree)
{
    juce::StringArray names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());
    return names;
}
} // namespace paramtest
