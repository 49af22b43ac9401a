/*
 * Checks that a document written as a binary block reads back unchanged and that damaged blocks
 * give a null result. blobOf assembles blocks by hand, so the stored length can disagree with the
 * text that follows it, and nested supplies text of a chosen depth. The last test calls the
 * nesting scan directly, while the others go through read.
 */
#include "processor/QoStateBlob.h"

#include <gtest/gtest.h>

// Named rather than anonymous so these helpers cannot collide with others in a unity build.
namespace stateBlobTest
{
// The length is stored little-endian exactly as given and no closing zero is added. The argument
// is signed so that a test can store -1.
juce::MemoryBlock blobOf (const char* magic, juce::int32 storedLength, const juce::String& text)
{
    juce::MemoryBlock block;
    block.append (magic, 4);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) storedLength);
    block.append (&length, 4);
    block.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return block;
}

// nested (2) gives "<a><a></a></a>". The tags balance, so depth is the only reason to refuse the
// uncut text.
juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

TEST (StateBlob, WrittenBlobReadsBackToTheSameDocument)
{
    juce::XmlElement doc ("QOVORBEL4");
    doc.setAttribute ("A0_a0", 1.0);
    doc.createNewChildElement ("maintree")->setAttribute ("lock", "1 > 0 & \"quoted\" < 2");
    juce::MemoryBlock block;
    QoStateBlob::write (doc, block);

    const auto back = QoStateBlob::read (block.getData(), (int) block.getSize());
    ASSERT_NE (back, nullptr);
    // With false the order of the attributes has to match as well.
    EXPECT_TRUE (back->isEquivalentTo (&doc, false));
}

TEST (StateBlob, RefusesWhatIsNotAWholeDocument)
{
    const auto good = juce::String ("<R x=\"1\"/>");
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    // Length 6 cuts the ten characters of good down to an unclosed start tag. The UTF-8 case
    // counts four characters of valid text plus the two bad bytes. Half a million levels could
    // exhaust the stack of a recursive parser.
    const Case cases[] = {
        { "header only", blobOf ("VC2!", 8, "") },
        { "wrong magic", blobOf ("VC3!", good.length(), good) },
        { "zero length", blobOf ("VC2!", 0, good) },
        { "negative length", blobOf ("VC2!", -1, good) },
        { "not xml", blobOf ("VC2!", 9, "plain text") },
        { "truncated", blobOf ("VC2!", 6, good) },
        { "invalid utf-8", [] { auto b = blobOf ("VC2!", 6, "<R/>"); b.append ("\xff\xfe", 2); return b; }() },
        { "too deep", blobOf ("VC2!", 100000, nested (QoStateBlob::maxNestingDepth + 1)) },
        { "hostile depth", blobOf ("VC2!", 3000000, nested (500000)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (QoStateBlob::read (c.block.getData(), (int) c.block.getSize()), nullptr);
    }

    // A multi-byte character cut by the block's end must not be read past it.
    auto cutCharacter = blobOf ("VC2!", 50, "<R/>");
    // 0xf0 opens a four-byte character, so a decoder that trusted it would want three more bytes.
    cutCharacter.append ("\xf0", 1);
    EXPECT_EQ (QoStateBlob::read (cutCharacter.getData(), (int) cutCharacter.getSize()), nullptr);
    EXPECT_EQ (QoStateBlob::read (nullptr, 100), nullptr);
}

TEST (StateBlob, StoredLengthBeyondTheBlockIsCutAtItsEnd)
{
    // The text has only 10 bytes, so the excess in the stored 1000 is ignored and the document
    // still loads.
    const auto block = blobOf ("VC2!", 1000, "<R x=\"1\"/>");
    const auto doc = QoStateBlob::read (block.getData(), (int) block.getSize());
    ASSERT_NE (doc, nullptr);
    EXPECT_EQ (doc->getIntAttribute ("x"), 1);
}

TEST (StateBlob, NestingScanCountsOnlyRealElements)
{
    struct Case
    {
        juce::String text;
        bool accepted;
    };
    const auto limit = QoStateBlob::maxNestingDepth;
    // Twice the limit of siblings would fail if any of them were counted as nested. The value
    // "a>b" catches a scan that ends a tag at the first '>' and so misses the closing "/>".
    const Case cases[] = {
        { nested (limit), true },
        { nested (limit + 1), false },
        // Empty elements, declarations, comments and '>' inside attribute values do not nest.
        { "<?xml version=\"1.0\"?><r>" + juce::String::repeatedString ("<e v=\"a>b\"/><!-- <x> -->", limit * 2) + "</r>", true },
        { "<r>" + juce::String::repeatedString ("<![CDATA[<a>]]>", limit * 2) + "</r>", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QoStateBlob::nestingWithinLimit (c.text), c.accepted) << c.text.substring (0, 60);
}
} // namespace stateBlobTest
