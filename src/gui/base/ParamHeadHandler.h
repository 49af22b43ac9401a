#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The parameter-ID heads of the 56 modulation sources (by ModId) and of the FX unit types (by
    FxId); a unit's IDs are its head followed by a field letter and a slot digit, and a
    modulator's child tree has its head as type. Built once, never changed; one instance per
    process, shared through juce::SharedResourcePointer<ParamHeadHandler>. [message thread] */
class ParamHeadHandler
{
public:
    static constexpr int numModHeads = 56;
    static constexpr int numFxHeads = 45;

    ParamHeadHandler();

    /** The ModId whose head equals head exactly (case-sensitive, no trimming), searched from 0
        upwards; −1 when none does. */
    int getIndexFromModPrmHead (const juce::String& head) const;

    /** "M_A0_" .. "M_J3_", ten blocks by modulator type. */
    const std::array<juce::String, numModHeads> modPrmHeads;
    /** "A0_" for the main filter, "F_B0_" .. "F_J3_", "F_E5_" for 42; 43 and 44 empty. */
    const std::array<juce::String, numFxHeads> fxPrmHeads;
};
