/*
 * Turns a folder of preset files into a popup menu and moves unit state between value trees and
 * XML. The menu builder collects sub-folders recursively, sorts them, then adds items while
 * filling a path list in step, so a chosen id leads back to a file. Saving shortens property names
 * to a two-character key; loading puts a caller's prefix in front of that key to find the property
 * again.
 */
#include "gui/rack/QoUnitPresetFiles.h"

#include "processor/QoFolderVisit.h"

#include <cmath>

namespace QoUnitPresetFiles
{
namespace
{
/** The framework's file order: full paths compared as juce::File compares them, character by
    character, so "Preset 10" comes before "Preset 2". */
void sortByPath (juce::Array<juce::File>& files)
{
    files.sort();
}

void collectFolders (const juce::File& folder, int depth, juce::StringArray& visited, juce::Array<juce::File>& found)
{
    // The root is scanned at depth 0, so folders nested 16 levels down are still added, but their
    // own sub-folders are not.
    if (depth >= maxFolderDepth)
        return;

    for (const auto& sub : folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*"))
        if (QoFolderVisit::enterFolder (sub, visited))
        {
            found.add (sub);
            collectFolders (sub, depth + 1, visited, found);
        }
}

/** Presets of one folder, the extension compared without letter case so that a saved "x.EXT"
    is listed too. */
juce::Array<juce::File> presetsIn (const juce::File& folder, const juce::String& extension, bool withHidden)
{
    // Hidden files are listed when withHidden is set, as for sub-folders, and left out for the
    // root.
    const int what = juce::File::findFiles | (withHidden ? 0 : juce::File::ignoreHiddenFiles);
    juce::Array<juce::File> presets;
    for (const auto& file : folder.findChildFiles (what, false, "*"))
        if (file.getFileName().endsWithIgnoreCase (extension))
            presets.add (file);
    sortByPath (presets);
    return presets;
}

void addItems (juce::PopupMenu& menu, const juce::Array<juce::File>& presets, const juce::String& curPresetPath,
               juce::StringArray& presetPaths)
{
    for (const auto& file : presets)
    {
        const auto path = file.getFullPathName();
        // The id is taken before the path is appended: with an empty list the first item gets 1009
        // and index 0, the next 1010 and index 1. Swapping the two lines would shift every id by
        // one.
        menu.addItem (firstPresetId + presetPaths.size(), file.getFileNameWithoutExtension(), true, path == curPresetPath);
        presetPaths.add (path);
    }
}
} // namespace

juce::PopupMenu buildPresetMenu (const juce::String& folderPath, const juce::String& extension,
                                 const juce::String& curPresetPath, juce::StringArray& presetPaths)
{
    presetPaths.clear();
    juce::PopupMenu menu;

    // The list is already cleared here, so an empty, relative or missing folder leaves no stale
    // paths behind the empty menu.
    if (! juce::File::isAbsolutePath (folderPath) || ! juce::File (folderPath).isDirectory())
        return menu;

    const juce::File root (folderPath);
    juce::StringArray visited;
    // Registering the root first keeps a link that points back to it from being listed as a
    // sub-folder.
    QoFolderVisit::enterFolder (root, visited);

    juce::Array<juce::File> folders;
    collectFolders (root, 0, visited, folders);
    sortByPath (folders);

    for (const auto& folder : folders)
    {
        juce::PopupMenu sub;
        addItems (sub, presetsIn (folder, extension, true), curPresetPath, presetPaths);
        menu.addSubMenu (folder.getFileName(), sub);
    }

    addItems (menu, presetsIn (root, extension, false), curPresetPath, presetPaths);
    return menu;
}

juce::File withPresetExtension (const juce::File& chosen, const juce::String& extension)
{
    // With ".ext", "a.EXT" is kept, while "lead.v2" becomes "lead.v2.ext".
    if (chosen.getFileExtension().equalsIgnoreCase (extension))
        return chosen;
    return juce::File (chosen.getFullPathName() + extension);
}

bool writeAtomically (const juce::XmlElement& xml, const juce::File& target)
{
    juce::TemporaryFile temp (target);
    // The target is replaced only after the write succeeded; the temporary file is removed when
    // temp goes out of scope.
    return xml.writeTo (temp.getFile()) && temp.overwriteTargetFileWithTemporary();
}

std::unique_ptr<juce::XmlElement> unitTreeToPreset (const juce::ValueTree& unitTree, const juce::String& name)
{
    juce::ValueTree preset ("Preset");
    for (int i = 0; i < unitTree.getNumProperties(); ++i)
    {
        const auto key = unitTree.getPropertyName (i);
        // Names that share their last two characters share one key, and the later property's value
        // wins.
        preset.setProperty (key.toString().getLastCharacters (2), unitTree[key], nullptr);
    }

    auto xml = preset.createXml();
    xml->setAttribute ("presetname", name);
    return xml;
}

juce::ValueTree readPreset (const juce::File& file)
{
    if (auto xml = juce::XmlDocument::parse (file))
        return juce::ValueTree::fromXml (*xml);
    return {};
}

void loadIntoUnitTree (const juce::ValueTree& preset, juce::ValueTree& unitTree, const juce::String& head,
                       const std::vector<juce::String>& excludedKeys)
{
    for (int i = 0; i < preset.getNumProperties(); ++i)
    {
        const auto key = preset.getPropertyName (i).toString();
        const juce::Identifier target (head + key);

        const auto& value = preset[preset.getPropertyName (i)];

        // The file is user text: "nan" or "1e999" would reach the controls' integer conversions.
        if (! std::isfinite (value.toString().getDoubleValue()))
            continue;

        // Exclusions are matched against the short key, not the prefixed name.
        if (unitTree.hasProperty (target) && std::find (excludedKeys.begin(), excludedKeys.end(), key) == excludedKeys.end())
            unitTree.setProperty (target, value, nullptr);
    }
}
} // namespace QoUnitPresetFiles
