#pragma once

#include <juce_core/juce_core.h>

/** The state the demo plays through and shows, written into our own state document as a saved
    project holds it: the dual filter's ladder low-pass swept by an LFO of the modulation rack, a
    phaser, an echo and a plate reverb in the FX rack, and the control sequencer opening the echo
    on beat four of every bar. Tempo-synced throughout, so it follows the host's tempo. */
namespace demostate
{
/** Edits a copy of the plug-in's document into the demo state; false if the document lacks a
    tree the state needs. [message thread] */
bool apply (juce::XmlElement& root);

/** What a listener hears, in two lines. */
juce::StringArray describe();
} // namespace demostate
