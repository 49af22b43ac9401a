#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The five state trees as they are at start: each tree's type and its default properties, in
    the order in which they are created (which is also their attribute order in a saved state).
    Saved states are read back by these exact property names and value types. [message thread] */
class QoStateTreeDefaults
{
public:
    static juce::ValueTree makeMaintree();
    static juce::ValueTree makeFiltermain();
    static juce::ValueTree makeModmain();
    static juce::ValueTree makeFxmain();

    /** The control sequencer's properties only; its "probptrn" child is appended by the caller. */
    static juce::ValueTree makeTrigseq();
};
