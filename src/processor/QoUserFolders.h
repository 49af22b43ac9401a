#pragma once

#include <juce_core/juce_core.h>

/** Where per-user data lives on this platform. On Linux the framework's "common application
    data" folder is /opt, which users cannot write, so presets go under ~/.local/share, and the
    settings folder goes under ~/.config rather than straight into the home folder. Everything
    resolves "~" through HOME. */
namespace QoUserFolders
{
/** The folder that holds the preset trees ("Audio/Presets/Kelvorn/..."). */
inline juce::File getSharedDataFolder()
{
   #if JUCE_MAC
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
   #else
    return juce::File ("~/.local/share");
   #endif
}

/** The folder name handed to juce::PropertiesFile::Options for the settings file. */
inline juce::String getSettingsFolderName()
{
   #if JUCE_MAC
    return "Kelvorn";
   #else
    return ".config/Kelvorn";
   #endif
}
} // namespace QoUserFolders
