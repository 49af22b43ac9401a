#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The host-state wrapper around the state document: the four bytes "VC2!", the text length as a
    little-endian 32-bit number, the single-line XML text in UTF-8 and one zero byte.

    Reading treats the block as untrusted: it never reads outside the block, refuses text that is
    not valid UTF-8, and refuses documents nested deeper than any state ever is before the
    (recursive) XML parser sees them. [any thread but the audio thread] */
struct QoStateBlob
{
    /** Elements nest a handful of levels in a real state; far deeper text is damaged or hostile. */
    static constexpr int maxNestingDepth = 64;

    /** Overwrites block from its start with the wrapped single-line form of document. */
    static void write (const juce::XmlElement& document, juce::MemoryBlock& block);

    /** The document held by a block, or nullptr when the block is shorter than 9 bytes, lacks the
        magic, stores a length below 1, holds text that is not UTF-8, not well-formed XML or cut
        short, or nests too deeply. A stored length beyond the block's end is cut at the block's end. */
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

    /** Whether the XML text's elements nest no deeper than maxNestingDepth. A cheap scan that
        skips comments, declarations and quoted attribute values; it does not check well-formedness. */
    static bool nestingWithinLimit (const juce::String& text);
};
