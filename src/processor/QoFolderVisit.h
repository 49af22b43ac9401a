#pragma once

#include <juce_core/juce_core.h>

/** Walking preset folders safely: each folder is entered once, by its real location, so that a
    symbolic link back up the tree (or a second link to one folder) is not followed again. */
namespace QoFolderVisit
{
/** The folder's real location, or its path as given when it cannot be resolved. */
juce::String canonicalPath (const juce::File& folder);

/** Marks a folder as visited; false when it already was (a link loop or a second link to it). */
bool enterFolder (const juce::File& folder, juce::StringArray& visited);
} // namespace QoFolderVisit
