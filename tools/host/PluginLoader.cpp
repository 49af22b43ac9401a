/*
 * Turns a bundle path into a running plug-in instance through the two formats registered at
 * construction. The path's ending picks the route: a VST3 path goes straight to its format, while
 * an LV2 bundle's manifest is first read as text for the URIs by which that format looks plug-ins
 * up. Both routes fill one list of descriptions, and its first entry is instantiated. Failures
 * come back as a null pointer with the error text set.
 */
#include "PluginLoader.h"

PluginLoader::PluginLoader()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
}

juce::StringArray PluginLoader::lv2UrisFromManifest (const juce::File& bundle)
{
    // A manifest that can't be read gives an empty string, hence no URIs, and load() then reports
    // that it found no plug-in.
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();

    // "@prefix name: <iri> ." lines, so that prefixed plug-in names can be expanded.
    juce::StringPairArray prefixes;
    for (const auto& line : juce::StringArray::fromLines (manifest))
    {
        const auto trimmed = line.trim();
        if (! trimmed.startsWith ("@prefix"))
            continue;
        const auto name = trimmed.fromFirstOccurrenceOf ("@prefix", false, false).upToFirstOccurrenceOf (":", false, false).trim();
        const auto iri = trimmed.fromFirstOccurrenceOf ("<", false, false).upToLastOccurrenceOf (">", false, false);
        prefixes.set (name, iri);
    }

    // The plug-in class under every prefix that names the LV2 core ("lv2:", or ":" as in
    // swh-lv2's manifests); "lv2:" when none does.
    juce::StringArray pluginClasses;
    for (const auto& name : prefixes.getAllKeys())
        if (prefixes[name] == "http://lv2plug.in/ns/lv2core#")
            pluginClasses.add ("a " + name + ":Plugin");
    if (pluginClasses.isEmpty())
        pluginClasses.add ("a lv2:Plugin");

    // Each plug-in is named as "<uri> a lv2:Plugin" or "prefix:name a lv2:Plugin".
    juce::StringArray uris;
    // A match at position 0 would have no subject in front of it, so the search runs only while
    // pos is above 0; that also ends it at -1, when nothing more is found.
    for (const auto& pluginClass : pluginClasses)
        for (int pos = manifest.indexOf (pluginClass); pos > 0; pos = manifest.indexOf (pos + 1, pluginClass))
        {
            // Trimmed so that the text ends with the plug-in's name: for "<urn:x> a lv2:Plugin"
            // head is "<urn:x>", and the substring below cuts out "urn:x".
            const auto head = manifest.substring (0, pos).trimEnd();
            if (head.endsWithChar ('>'))
            {
                const auto open = head.lastIndexOfChar ('<');
                if (open >= 0)
                    uris.addIfNotAlreadyThere (head.substring (open + 1, head.length() - 1));
                continue;
            }

            // Each search gives -1 when its character is absent, so a name at the very start of
            // the text begins at 0.
            const auto start = juce::jmax (head.lastIndexOfChar (' '), head.lastIndexOfChar ('\n'), head.lastIndexOfChar ('\t')) + 1;
            const auto token = head.substring (start);
            // With "fil4:stereo" the colon is at 4: the IRI stored for "fil4" is put before
            // "stereo". A name with an undeclared prefix is passed over.
            const auto colon = token.indexOfChar (':');
            if (colon > 0 && prefixes.containsKey (token.substring (0, colon)))
                uris.addIfNotAlreadyThere (prefixes[token.substring (0, colon)] + token.substring (colon + 1));
        }
    return uris;
}

juce::AudioProcessorParameter* PluginLoader::findParameterNamed (juce::AudioProcessor& plugin, const juce::String& name)
{
    // The comparison is exact, including case, and the first of several equal names wins. The
    // pointer belongs to the plug-in and must not outlive it.
    for (auto* p : plugin.getParameters())
        if (p->getName (256) == name)
            return p;
    return nullptr;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& bundle, double sampleRate,
                                                               int blockSize, juce::String& error,
                                                               const juce::String& choice)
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
        for (auto* format : formats.getFormats())
        {
            if (format->getName() != "LV2")
                continue;
            // The returned list is dropped: the call is made so that the format knows the bundles
            // in this folder before it is asked for one by URI.
            format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
            for (const auto& uri : lv2UrisFromManifest (bundle))
                if (choice.isEmpty() || uri.containsIgnoreCase (choice))
                    format->findAllTypesForFile (found, uri);
        }
    }
    else
    {
        error = "not a .vst3 or .lv2 bundle: " + path;
        return {};
    }

    if (choice.isNotEmpty() && path.endsWithIgnoreCase (".vst3"))
        for (int i = found.size(); --i >= 0;)
            if (! found[i]->name.containsIgnoreCase (choice))
                found.remove (i);

    if (found.isEmpty())
    {
        error = "no plug-in found in " + path + (choice.isEmpty() ? juce::String() : " matching \"" + choice + "\"");
        return {};
    }

    return formats.createPluginInstance (*found.getFirst(), sampleRate, blockSize, error);
}
