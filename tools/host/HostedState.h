#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** Edits our plug-in's state document inside the state a host hands out for it. Our processor
    writes the framework's binary XML wrapper; JUCE's VST3 host wraps that in a "VST3PluginState"
    XML whose "IComponent" text is the component state in base64, with JUCE's VST3 wrapper's own
    data after ours; JUCE's LV2 host hands out lilv's Turtle text, in which JUCE's LV2 wrapper
    keeps our state as a base64 string literal. */
namespace hostedstate
{
/** The state with our document edited, in the form it came in, or an empty block when the state
    holds no document of ours or edit returns false. */
juce::MemoryBlock edit (const juce::MemoryBlock& state, const std::function<bool (juce::XmlElement&)>& edit);

/** A copy of our document inside the state, or null when it holds none. */
std::unique_ptr<juce::XmlElement> document (const juce::MemoryBlock& state);

/** The first element at or below root that matches. */
juce::XmlElement* findElement (juce::XmlElement& root, const std::function<bool (const juce::XmlElement&)>& matches);

/** The first element at or below root with the tag. */
juce::XmlElement* findTag (juce::XmlElement& root, const juce::String& tag);

/** Gives the plug-in its own state with its document edited, as a host loads a project; false
    (reported on stderr), with the plug-in untouched, when the state holds no document of ours or
    editDocument returns false. */
bool loadEdited (juce::AudioProcessor& plugin, const std::function<bool (juce::XmlElement&)>& editDocument);

/** The attribute name of the first element with the tag in the plug-in's state as it saves it
    now, as text; "" when either is missing. */
juce::String savedAttribute (juce::AudioProcessor& plugin, const juce::String& tag, const juce::String& name);

/** Sets the saved modulation rack ("modmain"'s order text); false when there is no "modmain". */
bool setRackText (juce::XmlElement& document, const juce::String& rackText);
} // namespace hostedstate
