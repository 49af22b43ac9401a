#include "PluginLoader.h"

PluginLoader::PluginLoader()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
}

juce::String PluginLoader::lv2UriFromManifest (const juce::File& bundle)
{
    // The manifest names each plug-in as "<uri> a lv2:Plugin"; take the first one.
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    for (int pos = manifest.indexOf ("a lv2:Plugin"); pos > 0; pos = manifest.indexOf (pos + 1, "a lv2:Plugin"))
    {
        const auto head = manifest.substring (0, pos).trimEnd();
        if (! head.endsWithChar ('>'))
            continue;
        const auto open = head.lastIndexOfChar ('<');
        if (open >= 0)
            return head.substring (open + 1, head.length() - 1);
    }
    return {};
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& bundle, double sampleRate,
                                                               int blockSize, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    const auto path = bundle.getFullPathName();

    if (path.endsWithIgnoreCase (".vst3"))
    {
        for (auto* format : formats.getFormats())
            if (format->getName() == "VST3")
                format->findAllTypesForFile (found, path);
    }
    else if (path.endsWithIgnoreCase (".lv2"))
    {
        const auto uri = lv2UriFromManifest (bundle);
        for (auto* format : formats.getFormats())
        {
            if (format->getName() != "LV2")
                continue;
            format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
            format->findAllTypesForFile (found, uri);
        }
    }
    else
    {
        error = "not a .vst3 or .lv2 bundle: " + path;
        return {};
    }

    if (found.isEmpty())
    {
        error = "no plug-in found in " + path;
        return {};
    }

    return formats.createPluginInstance (*found.getFirst(), sampleRate, blockSize, error);
}
