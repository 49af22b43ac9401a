/*
 * Loads and stores the per-user settings through a JUCE properties file kept as XML. Reading fills
 * members from the file, with a fallback for missing keys, and ends by writing the settings back,
 * so a first run leaves a file with its keys in place. Changing the preset folder, by setter or by
 * chooser, ends in the same write, whereas the current preset's path and name stay in memory.
 * Without a settings file the members simply keep what they hold.
 */
#include "processor/PluginSettingState.h"

#include "processor/QoUserFolders.h"

namespace
{
juce::PropertiesFile::Options makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "QO-Vorbel4";
    options.filenameSuffix = "ini";
    options.folderName = QoUserFolders::getSettingsFolderName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // This delay covers changes left unsaved; updateAndSaveSettingFile does not wait for it, as it
    // saves at once.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}
} // namespace

PluginSettingState::PluginSettingState()
    : modPresetLocation (getDefaultModPresetFolder().getFullPathName())
{
    // Must come before the first getUserSettings call, which needs these options to find the file.
    appProperties.setStorageParameters (makeSettingsOptions());
}

PluginSettingState::~PluginSettingState() = default;

juce::File PluginSettingState::getDefaultPresetFolder()
{
    return QoUserFolders::getSharedDataFolder().getChildFile ("Audio/Presets/Kelvorn/QO-Vorbel4");
}

juce::File PluginSettingState::getDefaultModPresetFolder()
{
    return QoUserFolders::getSharedDataFolder().getChildFile ("Audio/Presets/Kelvorn/QO-Tavrel");
}

// Holds the scale to 0.4..8: 0.1 becomes 0.4, 12 becomes 8, and 1.5 stays.
float PluginSettingState::clampScale (float scale) noexcept
{
    return scale < minScale ? minScale : juce::jmin (scale, maxScale);
}

juce::PropertiesFile* PluginSettingState::getSettingsFile()
{
    return appProperties.getUserSettings();
}

void PluginSettingState::readSettingFile()
{
    if (auto* file = getSettingsFile())
    {
        presetLocation = file->getValue ("presetLocation", getDefaultPresetFolder().getFullPathName());
        openGlOnOff = file->getBoolValue ("openglonoff", false);
        const auto w = file->getIntValue ("window_width", defaultWindowSize.width);
        const auto h = file->getIntValue ("window_height", defaultWindowSize.height);
        windowScaleFactor = clampScale ((float) file->getDoubleValue ("window_scalefactor", 1.0));
        resizeRightCorner = file->getBoolValue ("resize_rightcorner", true);

        // Only a changed width takes the stored pair; an equal width keeps the current height.
        if (w != windowSize.width)
            windowSize = { w, h };

        // The fallback is the member itself, so a missing key keeps the folder set in the
        // constructor or later.
        modPresetLocation = file->getValue ("presetLocation_mod", modPresetLocation);
        skinMode = file->getIntValue ("skinmode", 0);
    }

    updateAndSaveSettingFile();
}

void PluginSettingState::updateAndSaveSettingFile()
{
    auto* file = getSettingsFile();
    if (file == nullptr)
        return;

    // A width of zero or less swaps in the whole default pair, so a stored height never comes from
    // a different size than its width.
    const auto& size = windowSize.width > 0 ? windowSize : defaultWindowSize;
    file->setValue ("presetLocation", presetLocation.getValue());
    file->setValue ("presetLocation_mod", modPresetLocation);
    file->setValue ("openglonoff", openGlOnOff);
    file->setValue ("window_width", size.width);
    file->setValue ("window_height", size.height);
    // The member is public and may hold an unclamped value: 10 is stored as 8 while the member
    // keeps 10.
    file->setValue ("window_scalefactor", (double) clampScale (windowScaleFactor));
    file->setValue ("resize_rightcorner", resizeRightCorner);
    file->setValue ("skinmode", skinMode);

    // Keys count from 1 and the array from 0, so midimap1 holds entry 0 and midimap128 entry 127.
    for (int n = 1; n <= numMidiMapEntries; ++n)
        file->setValue ("midimap" + juce::String (n), midiMap[(size_t) (n - 1)]);

    file->saveIfNeeded();
}

void PluginSettingState::setPresetFolderPath (juce::String path)
{
    presetLocation = path;
    updateAndSaveSettingFile();
}

void PluginSettingState::setCurPresetPath (juce::String path)
{
    curPresetPath = path;
}

void PluginSettingState::setPresetName (juce::String name)
{
    presetName = name;
}

juce::String PluginSettingState::getPresetName() const
{
    return {};
}

void PluginSettingState::selectPresetFolderLocation()
{
    const auto current = presetLocation.getValue().toString();
    const auto parent = current.upToLastOccurrenceOf ("/", false, false);
    // Opens on the parent, "/a/Presets" for "/a/Presets/Bank". An empty or relative path gives an
    // empty File instead, because juce::File expects an absolute one.
    const auto startFolder = juce::File::isAbsolutePath (parent) ? juce::File (parent) : juce::File();

    // Held in a member because launchAsync returns at once; a local chooser would be destroyed
    // with its dialog still open.
    folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of QO-Vorbel4", startFolder,
                                                         juce::String(), true, false, nullptr);
    folderChooser->launchAsync (juce::FileBrowserComponent::canSelectDirectories,
                                [this] (const juce::FileChooser& chooser) { presetFolderChosen (chooser.getResult()); });
}

void PluginSettingState::presetFolderChosen (const juce::File& folder)
{
    if (folder == juce::File())
        return;

    presetLocation = folder.getFullPathName();
    updateAndSaveSettingFile();
}
