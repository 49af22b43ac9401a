/*
 * Lets a caller enter each folder once, comparing paths with symbolic links resolved.
 */
#include "processor/QoFolderVisit.h"

#include <filesystem>

namespace QoFolderVisit
{
juce::String canonicalPath (const juce::File& folder)
{
    std::error_code error;
    const auto path = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    // Resolving fails for a folder that does not exist, for instance; its plain path then serves.
    return error ? folder.getFullPathName() : juce::String (path.string());
}

bool enterFolder (const juce::File& folder, juce::StringArray& visited)
{
    const auto path = canonicalPath (folder);
    if (visited.contains (path))
        return false;
    visited.add (path);
    return true;
}
} // namespace QoFolderVisit
