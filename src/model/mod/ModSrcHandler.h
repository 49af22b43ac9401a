#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The texts by which the editor names modulation sources and control-sequencer tracks: a short
    id per modulation channel (shown on a modulated knob), a display name per channel, and the
    drag-and-drop names of the 16 sequencer tracks. Built once and never changed; one instance
    per process, shared through juce::SharedResourcePointer<ModSrcHandler>. */
class ModSrcHandler
{
public:
    static constexpr int numSrcIds = 64;   ///< channels 56..63 have empty ids
    static constexpr int numTracks = 16;

    /** [message thread] */
    ModSrcHandler();

    /** Short id per channel: the unit number, or "X"/"Y" plus the unit number for the XY pads
        and 2D LFOs. A source k (1-based, from a modulation assignment) has srcIds[k - 1]. */
    const std::array<juce::String, numSrcIds> srcIds;

    /** "tsq1" .. "tsq16": a dropped item with one of these descriptions selects track index + 1. */
    const juce::Array<juce::String> trackNames;

    /** Display name per channel 0..55, the type stem followed by the channel's number within
        its block: "LFO1", "XY2" (pad 1's Y output), "MATH4". */
    const juce::Array<juce::String> srcNames;
};
