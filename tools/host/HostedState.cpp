/*
 * Unwraps a plug-in's saved state down to its XML document, lets a callback change it, and wraps
 * it up again in the same form. edit tries the binary form first and Turtle second, and both end
 * in editBinary. An empty block means failure at any level and is passed straight up, so a caller
 * never gets a half-edited state. The other functions search the document or build on edit to read
 * from and load into a live plug-in.
 */
#include "HostedState.h"

#include <iostream>

namespace hostedstate
{
namespace
{
/** Ours: the framework's binary XML ("VC2!", a 32-bit length, the text). */
juce::MemoryBlock editBinary (const juce::MemoryBlock& state, const std::function<bool (juce::XmlElement&)>& editFn)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    if (xml == nullptr)
        return {};

    // The outer XML only carries the component state, so the function calls itself on the decoded
    // bytes and editFn sees the inner document. The size check guarantees that the length at bytes
    // 4 to 7 can be read.
    if (xml->hasTagName ("VST3PluginState"))
    {
        auto* component = xml->getChildByName ("IComponent");
        juce::MemoryBlock inner;
        if (component == nullptr || ! inner.fromBase64Encoding (component->getAllSubText()) || inner.getSize() < 8)
            return {};

        // Ours is the magic word, a 32-bit length and the XML text; the wrapper's data follows.
        const auto ownSize = juce::jmin (inner.getSize(), 8 + (size_t) juce::ByteOrder::littleEndianInt (inner.begin() + 4));
        // With 5000 decoded bytes and a stored length of 3990, ownSize is 3998 and the other 1002
        // bytes are put back unchanged behind the edited part. The jmin keeps a stored length
        // beyond the data from reading past its end.
        auto edited = editBinary (juce::MemoryBlock (inner.getData(), ownSize), editFn);
        if (edited.isEmpty())
            return {};
        edited.append (inner.begin() + ownSize, inner.getSize() - ownSize);

        // The old text must go first, or the new base64 would be added behind it and both would be
        // read as one.
        component->deleteAllTextElements();
        component->addTextElement (edited.toBase64Encoding());
    }
    else if (! editFn (*xml))
    {
        return {};
    }

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** lilv's Turtle: the base64 literal that follows JUCE's "StateString" property. */
juce::MemoryBlock editTurtle (const juce::MemoryBlock& state, const std::function<bool (juce::XmlElement&)>& editFn)
{
    // Each search begins where the last one ended, and a miss passes -1 along to the single check
    // on close.
    const auto text = state.toString();
    const auto property = text.indexOf ("StateString>");
    const auto open = property < 0 ? -1 : text.indexOfChar (property, '"');
    const auto close = open < 0 ? -1 : text.indexOfChar (open + 1, '"');
    if (close < 0)
        return {};

    juce::MemoryBlock inner;
    if (! inner.fromBase64Encoding (text.substring (open + 1, close)))
        return {};
    const auto edited = editBinary (inner, editFn);
    if (edited.isEmpty())
        return {};

    // The first piece ends with the opening quote and the last begins with the closing one, so
    // only the literal between them changes.
    const auto result = text.substring (0, open + 1) + edited.toBase64Encoding() + text.substring (close);
    return { result.toRawUTF8(), result.getNumBytesAsUTF8() };
}
} // namespace

juce::MemoryBlock edit (const juce::MemoryBlock& state, const std::function<bool (juce::XmlElement&)>& editFn)
{
    auto edited = editBinary (state, editFn);
    return edited.isEmpty() ? editTurtle (state, editFn) : edited;
}

std::unique_ptr<juce::XmlElement> document (const juce::MemoryBlock& state)
{
    std::unique_ptr<juce::XmlElement> copy;
    // Returning false drops the edit once the copy is taken, so nothing is encoded again.
    edit (state, [&copy] (juce::XmlElement& root)
    {
        copy = std::make_unique<juce::XmlElement> (root);
        return false;
    });
    return copy;
}

// Searches depth first: an element comes before its children, and a child's whole subtree before
// the next sibling. The pointer belongs to root's tree and lasts only as long as it does.
juce::XmlElement* findElement (juce::XmlElement& root, const std::function<bool (const juce::XmlElement&)>& matches)
{
    if (matches (root))
        return &root;
    for (auto* child : root.getChildIterator())
        if (auto* found = findElement (*child, matches))
            return found;
    return nullptr;
}

juce::XmlElement* findTag (juce::XmlElement& root, const juce::String& tag)
{
    return findElement (root, [&tag] (const juce::XmlElement& e) { return e.hasTagName (tag); });
}

bool setRackText (juce::XmlElement& document, const juce::String& rackText)
{
    auto* mod = findTag (document, "modmain");
    if (mod != nullptr)
        mod->setAttribute ("M_Z0_b0", rackText);
    return mod != nullptr;
}

juce::String savedAttribute (juce::AudioProcessor& plugin, const juce::String& tag, const juce::String& name)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    auto saved = document (state);
    auto* element = saved != nullptr ? findTag (*saved, tag) : nullptr;
    return element != nullptr ? element->getStringAttribute (name) : juce::String();
}

bool loadEdited (juce::AudioProcessor& plugin, const std::function<bool (juce::XmlElement&)>& editDocument)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto edited = edit (state, editDocument);
    if (edited.isEmpty())
    {
        std::cerr << "error: the state holds no document of ours to edit\n";
        return false;
    }
    plugin.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}
} // namespace hostedstate
