/*
 * Loads preset files into the processor, steps through the list of presets and writes the current
 * state back to disk. A load parses the XML, has the processor check it and then records the path
 * and folder. A save either overwrites the current file or goes through an asynchronous dialog,
 * and both routes meet in writePresetFile. Menu ids and presetPaths belong together: an id is its
 * path's index plus one.
 */
#include "gui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

namespace
{
/** The characters a preset's file name may not hold; folders chosen in the dialog keep theirs. */
const juce::String illegalNameCharacters ("\"#@,;:<>*^|?");
} // namespace

void QOVorbel4AudioProcessorEditor::loadPresetWithFile (juce::File file)
{
    const auto root = juce::XmlDocument (file).getDocumentElement();
    if (root == nullptr)
        return;

    // A document of another kind is refused unchanged, so it must not become the current preset
    // (a later overwrite would replace it).
    if (! audioProcessor.stateXml.isAcceptable (*root))
        return;

    audioProcessor.loadStateFromXML (root.get(), false, file.getFileNameWithoutExtension());
    audioProcessor.setCurPresetPath (file.getFullPathName());
    audioProcessor.curPresetFolder = file.getParentDirectory().getFullPathName();
}

void QOVorbel4AudioProcessorEditor::loadMyPreset (int id)
{
    if (presetPaths.empty())
    {
        juce::PopupMenu scratch;
        addFilesToMenu (scratch, audioProcessor.presetLocation.toString(), audioProcessor.curPresetPath);
    }

    // Ids start at 1, so id 3 opens presetPaths[2]. The upper bound also covers a list that is
    // still empty after the scan above.
    if (id < 1 || id > (int) presetPaths.size())
        return;

    const juce::File file (presetPaths[(size_t) (id - 1)]);
    if (juce::File::isAbsolutePath (presetPaths[(size_t) (id - 1)]) && file.existsAsFile())
        loadPresetWithFile (file);
}

void QOVorbel4AudioProcessorEditor::presetArrow (int direction)
{
    auto current = audioProcessor.curPresetPath;
    auto folder = audioProcessor.presetLocation.toString();
    const auto name = audioProcessor.filtermain.getProperty ("presetname", "Preset").toString();

    // Zero is the left arrow and non-zero the right one. An id outside the list is dropped.
    const auto id = presetSelectArrow (direction != 0, current, folder, name);
    if (id >= 1 && id <= (int) presetPaths.size())
        menuItemSelected (id);
}

void QOVorbel4AudioProcessorEditor::savePreset (int mode)
{
    // Without a full path to a current preset, mode 0 falls through to the dialog below, just as
    // other modes do.
    const auto& currentPath = audioProcessor.curPresetPath;
    if (mode == 0 && juce::File::isAbsolutePath (currentPath))
    {
        const auto target = juce::File (currentPath).withFileExtension (presetFileExtension);
        // Overwriting needs the file to be there already. The folder must be writable too, because
        // the temporary file is made beside the target.
        if (! target.existsAsFile() || ! target.getParentDirectory().hasWriteAccess())
        {
            openPresetFolderNotFoundWndw();
            return;
        }

        if (! writePresetFile (target))
            showPermissionDeniedMessage();
        return;
    }

    const auto startFolder = audioProcessor.curPresetFolder.isNotEmpty() ? audioProcessor.curPresetFolder
                                                                         : audioProcessor.presetLocation.toString();
    // The chooser is a member because launchAsync returns at once and the object must outlive the
    // open dialog.
    presetChooser = std::make_unique<juce::FileChooser> (
        "Save preset as...", juce::File::isAbsolutePath (startFolder) ? juce::File (startFolder) : juce::File(),
        juce::String(), true, false, this);

    const auto chooserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;
    presetChooser->launchAsync (chooserFlags, [safe = juce::Component::SafePointer<QOVorbel4AudioProcessorEditor> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->presetFileChosen (chooser.getResult());
    });
}

void QOVorbel4AudioProcessorEditor::presetFileChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto folder = chosen.getParentDirectory();
    auto name = chosen.getFileName().removeCharacters (illegalNameCharacters);
    if (! folder.hasWriteAccess())
    {
        showPermissionDeniedMessage();
        return;
    }

    // Appends instead of replacing, so "Bass.v2" keeps its ".v2" and gains the extension. A
    // matching extension in another letter case is accepted.
    if (! juce::File::createFileWithoutCheckingPath (name).getFileExtension().equalsIgnoreCase (presetFileExtension))
        name += presetFileExtension;
    const auto target = folder.getChildFile (name);

    // A file made here and then not written must not stay behind as an empty preset.
    const auto existed = target.exists();
    if (! target.create() || ! writePresetFile (target))
    {
        if (! existed)
            target.deleteFile();
        showPermissionDeniedMessage();
        return;
    }

    audioProcessor.curPresetFolder = folder.getFullPathName();
    audioProcessor.setCurPresetPath (target.getFullPathName());
}

// The preset name is set before the state is exported, so the XML is built under the new name; if
// writing fails, the old name returns. The temporary file replaces the target only after a
// complete write, so a failed write leaves the earlier preset file as it was.
bool QOVorbel4AudioProcessorEditor::writePresetFile (const juce::File& target)
{
    const auto previousName = audioProcessor.filtermain.getProperty ("presetname").toString();
    audioProcessor.setPresetName (target.getFileNameWithoutExtension());
    const auto xml = audioProcessor.getXmlStateForSaveingPreset ({});

    juce::TemporaryFile temporary (target);
    if (xml.writeTo (temporary.getFile()) && temporary.overwriteTargetFileWithTemporary())
        return true;

    audioProcessor.setPresetName (previousName);
    return false;
}
