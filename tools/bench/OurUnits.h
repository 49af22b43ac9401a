#pragma once

#include <juce_core/juce_core.h>

/** States of our plug-in that run one of its units alone, so that the unit goes through the host
    as a whole plug-in, the same road as the peer it is set against. The plug-in's own headers
    are built for another JUCE configuration than the bench, so its type numbers are kept here. */
namespace ourunits
{
/** Edits our state document so that it runs the subject alone: an FX unit type (its engine's
    class name, e.g. "QoRingModEngine") alone in the FX rack with the filter section out of it, or
    a filter type ("Filter_SvfEngine") in the filter section alone. Everything else keeps its
    default. False for a subject it does not know or a document without an FX rack. */
bool runAlone (juce::XmlElement& document, const juce::String& subject);

/** True for a subject runAlone knows. */
bool isKnown (const juce::String& subject);
} // namespace ourunits
