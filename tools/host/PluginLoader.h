#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads one VST3 or LV2 bundle by its path. [message thread] */
class PluginLoader
{
public:
    PluginLoader();

    /** Creates an instance of a plug-in in the bundle, or returns null and fills error: the first
        one, or with a choice the first whose LV2 URI or VST3 name contains that text (ignoring
        case). */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, double sampleRate,
                                                     int blockSize, juce::String& error,
                                                     const juce::String& choice = {});

    /** The URIs of the plug-ins a bundle's manifest declares, in manifest order; names written
        with a prefix ("fil4:stereo") are expanded through the manifest's @prefix lines. */
    static juce::StringArray lv2UrisFromManifest (const juce::File& bundle);

    /** A parameter by its name, or null: hosts see our string IDs only as numbers (VST3 hashes
        them). */
    static juce::AudioProcessorParameter* findParameterNamed (juce::AudioProcessor& plugin, const juce::String& name);

private:
    juce::AudioPluginFormatManager formats;
};
