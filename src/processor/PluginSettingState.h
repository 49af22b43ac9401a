#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The per-user settings shared by every instance through one settings file: the two preset
    folders, the editor's window size and scale, a few switches and the MIDI map; plus the
    current preset's path, folder and name. A base of the processor. [message thread] */
class PluginSettingState
{
public:
    struct WindowSize
    {
        int width = 0, height = 0;
    };

    static constexpr float minScale = 0.4f, maxScale = 8.0f;
    static constexpr int numMidiMapEntries = 128;

    PluginSettingState();
    virtual ~PluginSettingState();

    virtual void setPresetFolderPath (juce::String path);
    virtual void setCurPresetPath (juce::String path);
    virtual void setPresetName (juce::String name);
    virtual juce::String getPresetName() const;

    /** Reads every key from the settings file (defaults for missing ones), then writes it back. */
    void readSettingFile();

    /** Writes every key from the members and saves the file if anything changed. */
    void updateAndSaveSettingFile();

    /** Opens the asynchronous folder chooser for the whole-plug-in preset folder. */
    void selectPresetFolderLocation();

    /** The chooser's result: a chosen folder becomes the preset folder and is saved; a dismissed
        chooser (empty result) changes nothing. */
    void presetFolderChosen (const juce::File& folder);

    static juce::File getDefaultPresetFolder();
    static juce::File getDefaultModPresetFolder();
    static float clampScale (float scale) noexcept;

    juce::ApplicationProperties appProperties;
    bool openGlOnOff = false;
    juce::String curPresetPath;
    juce::String curPresetFolder;
    juce::Value presetName;
    juce::String modPresetLocation;
    int skinMode = 1;
    WindowSize defaultWindowSize { 1140, 650 };
    WindowSize windowSize = defaultWindowSize;
    float windowScaleFactor = 1.0f;
    bool resizeRightCorner = true;
    bool firstStateLoad = true;
    std::array<juce::String, numMidiMapEntries> midiMap;
    juce::Value presetLocation { juce::var (juce::String()) };
    std::unique_ptr<juce::FileChooser> folderChooser;

private:
    juce::PropertiesFile* getSettingsFile();

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
