#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The unit preset files: the preset menu built from a folder, the file format and the safe
    write. The rack unit frame drives them; they touch no component. [message thread] */
namespace QoUnitPresetFiles
{
/** Deepest sub-folder nesting the preset menu follows. */
constexpr int maxFolderDepth = 16;
/** Id of the first preset item; the ids run up in menu order. */
constexpr int firstPresetId = 1009;

/** The "Preset" submenu of folder: one submenu per sub-folder at any depth (side by side, by
    full path), each with its own presets, then the presets lying in folder itself. Refills
    presetPaths so that item id firstPresetId + k names presetPaths[k]; ticks curPresetPath.
    Each folder is entered once by its real location, so symbolic-link loops end. */
juce::PopupMenu buildPresetMenu (const juce::String& folderPath, const juce::String& extension,
                                 const juce::String& curPresetPath, juce::StringArray& presetPaths);

/** The file a save-as writes: chosen, or chosen with the extension appended when its own
    extension differs in more than letter case. */
juce::File withPresetExtension (const juce::File& chosen, const juce::String& extension);

/** Writes xml (default text format) to a temporary file beside target and then moves it over
    target, so a failed write leaves the old file as it was. False when anything failed. */
bool writeAtomically (const juce::XmlElement& xml, const juce::File& target);

/** The preset of unitTree: root "Preset", one attribute per property under the property name's
    last two characters, in property order, then "presetname". */
std::unique_ptr<juce::XmlElement> unitTreeToPreset (const juce::ValueTree& unitTree, const juce::String& name);

/** The preset file as a tree (attributes as text properties, any root tag); invalid when the
    file cannot be parsed or has no root element. */
juce::ValueTree readPreset (const juce::File& file);

/** Copies each preset key k to the unit tree's existing property head + k, without undo, except
    the excluded keys; unknown keys and values that read as no finite number ("nan", "inf",
    "1e999") are skipped. */
void loadIntoUnitTree (const juce::ValueTree& preset, juce::ValueTree& unitTree, const juce::String& head,
                       const std::vector<juce::String>& excludedKeys);
} // namespace QoUnitPresetFiles
