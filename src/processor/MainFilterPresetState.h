#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

class FilterEngineData;

/** The main filter section as a unit preset: what the filter engines currently see, written from
    FilterEngineData's decoded fields (slot-0 values only, never modulation assignments) into a
    tree the caller supplies. Flags become bools, choices ints, continuous values doubles.
    [message thread] */
class MainFilterPresetState
{
public:
    /** A list of property IDs in writing order. */
    struct IdList
    {
        const char* const* ids;
        int size;

        const char* const* begin() const noexcept { return ids; }
        const char* const* end() const noexcept { return ids + size; }
    };

    struct Child
    {
        const char* type;
        IdList ids;
    };

    /** Written on the given tree itself. */
    static const IdList rootIds;

    /** One child tree per filter type, appended in this order. */
    static const std::array<Child, 6> children;

    /** The current value of a filter-section ID as the preset stores it; void for an ID that names
        no field. */
    static juce::var readField (FilterEngineData& data, const juce::String& id);

    /** Sets the four root properties on tree and appends the six filled children after any it
        has; an invalid tree is left alone. */
    static void getMainFilterStatesForSavingPreset (FilterEngineData& data, juce::ValueTree tree);
};
