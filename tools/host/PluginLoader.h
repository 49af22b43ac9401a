#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads one VST3 or LV2 bundle by its path. [message thread] */
class PluginLoader
{
public:
    PluginLoader();

    /** Creates an instance of the first plug-in in the bundle, or returns null and fills error. */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, double sampleRate,
                                                     int blockSize, juce::String& error);

private:
    juce::AudioPluginFormatManager formats;

    static juce::String lv2UriFromManifest (const juce::File& bundle);
};
