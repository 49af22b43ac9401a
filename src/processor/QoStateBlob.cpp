#include "processor/QoStateBlob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <limits>

// Named rather than anonymous so these helpers cannot collide with others in a unity build.
namespace stateBlobFormat
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!" read as a little-endian number
constexpr int headerSize = 8;
} // namespace stateBlobFormat

void QoStateBlob::write (const juce::XmlElement& document, juce::MemoryBlock& block)
{
    juce::AudioProcessor::copyXmlToBinary (document, block);
}

std::unique_ptr<juce::XmlElement> QoStateBlob::read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateBlobFormat::headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateBlobFormat::stateMagic)
        return {};

    const auto storedLength = (juce::int64) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (storedLength < 1 || storedLength > std::numeric_limits<juce::int32>::max())
        return {};

    const auto textLength = (int) juce::jmin ((juce::int64) (sizeInBytes - stateBlobFormat::headerSize), storedLength);

    // The UTF-8 decoder may look past a truncated multi-byte sequence; a padded copy keeps every
    // read inside memory we own, and invalid text is refused rather than guessed at.
    juce::MemoryBlock text (bytes + stateBlobFormat::headerSize, (size_t) textLength);
    text.append ("\0\0\0\0", 4);
    const auto* utf8 = static_cast<const char*> (text.getData());
    if (! juce::CharPointer_UTF8::isValidString (utf8, textLength))
        return {};

    const auto xmlText = juce::String::fromUTF8 (utf8, textLength);
    if (! nestingWithinLimit (xmlText))
        return {};

    // The framework's parser hands back a partial root element, without an error, when the text
    // ends inside that element's attributes; a whole document always ends with a closing '>'.
    if (! xmlText.trimEnd().endsWithChar ('>'))
        return {};

    return juce::parseXML (xmlText);
}

bool QoStateBlob::nestingWithinLimit (const juce::String& text)
{
    int depth = 0;
    auto p = text.getCharPointer();

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        ++p;
        const auto first = *p;

        if (first == '!' || first == '?')
        {
            // Comment, CDATA, doctype or declaration: skip to the matching end marker.
            const auto* end = first == '!' && p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0 ? "-->"
                              : first == '!' && p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0 ? "]]>"
                                                                                                              : ">";
            const auto found = p.indexOf (juce::CharPointer_ASCII (end));
            if (found < 0)
                return true; // unterminated: the parser refuses it
            p += found + (int) std::strlen (end);
            continue;
        }

        if (first == '/')
        {
            --depth;
            continue;
        }

        // An opening tag: find its end outside quoted attribute values.
        juce::juce_wchar quote = 0, previous = 0;
        while (! p.isEmpty())
        {
            const auto c = p.getAndAdvance();
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                if (previous != '/' && ++depth > maxNestingDepth)
                    return false;
                break;
            }
            previous = c;
        }
    }

    return true;
}
