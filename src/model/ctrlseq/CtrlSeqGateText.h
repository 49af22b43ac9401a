#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** One stored gate block: the text track + "_" + start + "_" + length, as the sequencer
    panels write it into the pattern nodes. */
struct CtrlSeqGateText
{
    int track = 0;
    juce::Range<int> steps;

    /** Parses a stored gate-block text. Texts that do not split into exactly three tokens at
        "_" and tracks outside 0..15 give nothing; numbers follow the C atoi rules (saturated
        instead of overflowing); a negative length gives an empty range at the start step.
        [message thread] */
    static std::optional<CtrlSeqGateText> parse (const juce::String& text);
};
