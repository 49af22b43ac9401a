/*
 * Exercises presets as files on disk: loading, overwriting, saving under a new name, stepping
 * through a folder and opening that folder. The tests write presets into a scratch folder, act
 * through the editor, and then compare the files with the processor's current preset path, folder
 * and name. Those three change together when a load or save succeeds and must stay as they were
 * when it fails. Failures show up as a message window owned by the editor, which is replaced by
 * the next message or closed explicitly.
 */
#include "gui/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using qoguitest::OpenEditor;
using qoguitest::ScratchFolder;

namespace
{
// Saves the processor's present state, so parameters must be set before the call. The missing
// parent folders are created first because writing needs them.
juce::File writePreset (OpenEditor& open, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (open.processor.getXmlStateForSaveingPreset ({}).writeTo (file));
    return file;
}

juce::String presetName (OpenEditor& open)
{
    return open.processor.filtermain.getProperty ("presetname").toString();
}

// Works with the normalised value from 0 to 1, as setInputGain does; the preset file stores the
// plain value instead.
float inputGain (OpenEditor& open)
{
    return open.processor.apvts.getParameter ("A0_h0")->getValue();
}

void setInputGain (OpenEditor& open, float normalised)
{
    open.processor.apvts.getParameter ("A0_h0")->setValueNotifyingHost (normalised);
}
} // namespace

TEST (PresetFiles, LoadingTakesTheStateNameAndPathAndOverwriteWritesBackToThatFile)
{
    ScratchFolder scratch;
    OpenEditor open;
    setInputGain (open, 0.8f);
    const auto file = writePreset (open, scratch.folder.getChildFile ("Bank/Warm Pad.qovorb4"));
    // Moves the gain away from the saved 0.8, so finding 0.8 after loading proves that it came
    // from the file.
    setInputGain (open, 0.2f);

    open.editor->loadPresetWithFile (file);
    EXPECT_NEAR (inputGain (open), 0.8f, 1.0e-4f);
    EXPECT_EQ (presetName (open), "Warm Pad");
    EXPECT_EQ (open.processor.curPresetPath, file.getFullPathName());
    EXPECT_EQ (open.processor.curPresetFolder, file.getParentDirectory().getFullPathName());

    setInputGain (open, 0.3f);
    // The file holds plain values, so the normalised 0.3 is read back in the parameter's own units
    // for the comparison.
    const auto expectedPlain = open.processor.apvts.getRawParameterValue ("A0_h0")->load();
    // Argument 0 overwrites the current preset in place, without a dialog or message when it
    // works.
    open.editor->savePreset (0);
    EXPECT_EQ (open.editor->getMessageWindow(), nullptr);
    const auto written = juce::XmlDocument (file).getDocumentElement();
    ASSERT_NE (written, nullptr);
    EXPECT_FLOAT_EQ ((float) written->getDoubleAttribute ("A0_h0"), expectedPlain);
    EXPECT_EQ (open.processor.curPresetPath, file.getFullPathName());
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1); // no temporary left
}

TEST (PresetFiles, UnreadableOrForeignFilesAreNotTakenAsTheCurrentPreset)
{
    ScratchFolder scratch;
    OpenEditor open;
    const auto notXml = scratch.folder.getChildFile ("Broken.qovorb4");
    ASSERT_TRUE (notXml.replaceWithText ("not xml at all"));
    const auto foreign = scratch.folder.getChildFile ("Foreign.qovorb4");
    // Well-formed XML with a known parameter but another root tag, so it has to be turned down by
    // its tag and not by a parse error.
    ASSERT_TRUE (foreign.replaceWithText ("<?xml version=\"1.0\"?>\n<OTHERPLUGIN A0_h0=\"3\"/>"));

    // Three ways to fail: text that does not parse, a foreign root tag and a file that does not
    // exist. None may leave a path or name behind.
    for (const auto& file : { notXml, foreign, scratch.folder.getChildFile ("Missing.qovorb4") })
    {
        open.editor->loadPresetWithFile (file);
        EXPECT_TRUE (open.processor.curPresetPath.isEmpty()) << file.getFileName();
        EXPECT_EQ (presetName (open), "Preset") << file.getFileName();
    }

    // A later overwrite therefore asks for a new file instead of replacing the foreign one.
    open.editor->savePreset (0);
    EXPECT_TRUE (foreign.loadFileAsString().contains ("OTHERPLUGIN"));
}

TEST (PresetFiles, OverwritingAVanishedPresetShowsFolderNotFoundAndWritesNothing)
{
    ScratchFolder scratch;
    OpenEditor open;
    const auto file = writePreset (open, scratch.folder.getChildFile ("Bank/Gone.qovorb4"));
    open.editor->loadPresetWithFile (file);
    // The file vanishes after loading, so the editor still holds its path when the overwrite is
    // requested.
    ASSERT_TRUE (file.deleteFile());

    open.editor->savePreset (0);
    ASSERT_NE (open.editor->getMessageWindow(), nullptr);
    EXPECT_EQ (open.editor->getMessageWindow()->getTitle(), "Preset folder not found");
    EXPECT_TRUE (open.editor->getMessageWindow()->getText().isEmpty());
    // The overwrite must not quietly create the file again.
    EXPECT_FALSE (file.exists());

    // A newer message replaces it.
    open.editor->showPermissionDeniedMessage();
    EXPECT_EQ (open.editor->getMessageWindow()->getTitle(), "Folder permission denied.");
    EXPECT_EQ (open.editor->getMessageWindow()->getText(), "Please check the folder permissions.");
    open.editor->closeMessageWndw();
    EXPECT_EQ (open.editor->getMessageWindow(), nullptr);
}

TEST (PresetFiles, SaveAsNamesTheFileAndStripsIllegalCharactersFromTheNameOnly)
{
    ScratchFolder scratch;
    // The comma is a character that would be stripped from a file name. It must survive in the
    // folder name, so a folder called "Pads 2024" must not appear.
    const auto folder = scratch.folder.getChildFile ("Pads, 2024");

    struct Case { const char* typed; const char* written; };
    // The extension is recognised regardless of case and kept as typed. Any other ending counts as
    // part of the name, so "Bright.txt" becomes "Bright.txt.qovorb4", and "Wide; Air?" loses its
    // two punctuation marks.
    for (const auto c : { Case { "Bright", "Bright.qovorb4" }, Case { "Bright.QoVorb4", "Bright.QoVorb4" },
                          Case { "Bright.txt", "Bright.txt.qovorb4" }, Case { "Wide; Air?", "Wide Air.qovorb4" } })
    {
        // A fresh editor for each case, so path and name cannot be left over from the one before.
        OpenEditor open;
        open.editor->presetFileChosen (folder.getChildFile (c.typed));
        const auto expected = folder.getChildFile (c.written);
        EXPECT_TRUE (expected.existsAsFile()) << c.typed;
        EXPECT_EQ (open.processor.curPresetPath, expected.getFullPathName()) << c.typed;
        EXPECT_EQ (open.processor.curPresetFolder, folder.getFullPathName()) << c.typed;
        EXPECT_EQ (presetName (open), expected.getFileNameWithoutExtension()) << c.typed;

        const auto xml = juce::XmlDocument (expected).getDocumentElement();
        ASSERT_NE (xml, nullptr) << c.typed;
        EXPECT_TRUE (xml->hasTagName ("QOVORBEL4"));
        EXPECT_TRUE (expected.loadFileAsString().startsWith ("<?xml"));
        EXPECT_TRUE (expected.loadFileAsString().contains ("\r\n"));
        // On a file system that ignores case the first two names are the same file; deleting it
        // makes sure each case creates its own.
        expected.deleteFile();
    }
    EXPECT_FALSE (scratch.folder.getChildFile ("Pads 2024").exists());

    // A cancelled dialog changes nothing.
    OpenEditor open;
    // An empty File is what JUCE's file chooser gives when the dialog is cancelled.
    open.editor->presetFileChosen ({});
    EXPECT_TRUE (open.processor.curPresetPath.isEmpty());
    EXPECT_EQ (presetName (open), "Preset");
}

TEST (PresetFiles, AFailedSaveAsKeepsThePreviousPresetAndReportsIt)
{
    ScratchFolder scratch;
    OpenEditor open;
    const auto previous = writePreset (open, scratch.folder.getChildFile ("Bank/Kept.qovorb4"));
    open.editor->loadPresetWithFile (previous);

    // A folder standing where the file would go; a name too long for the file system; and a
    // name that fits while its temporary neighbour's does not, so the file is made but never
    // written and must not stay behind empty.
    const auto blocking = scratch.folder.getChildFile ("Blocked.qovorb4");
    // Creating a file inside makes "Blocked.qovorb4" a folder, so no preset can be written under
    // that name.
    ASSERT_TRUE (blocking.getChildFile ("inside.txt").create());
    // 245 characters plus the 8 of the extension make 253, just under the usual limit of 255, so a
    // temporary name only a few characters longer no longer fits.
    const auto nearlyTooLong = scratch.folder.getChildFile (juce::String::repeatedString ("n", 245) + ".qovorb4");
    for (const auto& chosen : { blocking, scratch.folder.getChildFile (juce::String::repeatedString ("n", 300)), nearlyTooLong })
    {
        // Clears the message of the previous round, so the window found below belongs to this
        // attempt.
        open.editor->closeMessageWndw();
        open.editor->presetFileChosen (chosen);
        ASSERT_NE (open.editor->getMessageWindow(), nullptr);
        EXPECT_EQ (open.editor->getMessageWindow()->getTitle(), "Folder permission denied.");
        EXPECT_EQ (open.processor.curPresetPath, previous.getFullPathName());
        EXPECT_EQ (open.processor.curPresetFolder, previous.getParentDirectory().getFullPathName());
        EXPECT_EQ (presetName (open), "Kept");
    }
    EXPECT_TRUE (blocking.isDirectory());
    EXPECT_TRUE (blocking.getChildFile ("inside.txt").existsAsFile());
    EXPECT_FALSE (nearlyTooLong.exists());
    // Counts files directly in the scratch folder: the kept preset lies in Bank and the blocking
    // entry is a folder, so anything counted would be a leftover.
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST (PresetFiles, PreviousAndNextWrapThroughTheSubFoldersInMenuOrder)
{
    ScratchFolder scratch;
    OpenEditor open;
    const auto a1 = writePreset (open, scratch.folder.getChildFile ("A/a1.qovorb4"));
    const auto a2 = writePreset (open, scratch.folder.getChildFile ("A/a2.qovorb4"));
    const auto b1 = writePreset (open, scratch.folder.getChildFile ("B/Deep/b1.qovorb4"));
    writePreset (open, scratch.folder.getChildFile ("top.qovorb4")); // directly in the folder: not listed
    open.processor.presetLocation = scratch.folder.getFullPathName();

    // No current preset and none of the current name: next is the first, previous the last.
    open.editor->presetArrow (1);
    EXPECT_EQ (open.processor.curPresetPath, a1.getFullPathName());
    open.editor->presetArrow (1);
    EXPECT_EQ (open.processor.curPresetPath, a2.getFullPathName());
    open.editor->presetArrow (1);
    EXPECT_EQ (open.processor.curPresetPath, b1.getFullPathName());
    open.editor->presetArrow (1);
    EXPECT_EQ (open.processor.curPresetPath, a1.getFullPathName());
    open.editor->presetArrow (0);
    EXPECT_EQ (open.processor.curPresetPath, b1.getFullPathName());
    EXPECT_EQ (presetName (open), "b1");

    OpenEditor fresh;
    fresh.processor.presetLocation = scratch.folder.getFullPathName();
    // With no current preset, going back starts at the end of the list.
    fresh.editor->presetArrow (0);
    EXPECT_EQ (fresh.processor.curPresetPath, b1.getFullPathName());

    // Menu ids outside the list do nothing.
    fresh.editor->loadMyPreset (0);
    fresh.editor->loadMyPreset (99);
    EXPECT_EQ (fresh.processor.curPresetPath, b1.getFullPathName());
}

TEST (PresetFiles, OpenPresetFolderNeedsAnExistingFolderAndPassesItAsOneArgument)
{
    ScratchFolder scratch;
    // Spaces, quotes and shell syntax in a folder name must arrive unchanged as one element after
    // the command, without quoting or splitting.
    const auto hostile = scratch.folder.getChildFile ("$(touch pwned) `id` \"q\"");
    ASSERT_TRUE (hostile.createDirectory());
    const auto executable = scratch.folder.getChildFile ("run.sh");
    ASSERT_TRUE (executable.replaceWithText ("#!/bin/sh\n"));
    ASSERT_TRUE (executable.setExecutePermission (true));

    EXPECT_EQ (QOVorbel4AudioProcessorEditor::folderOpenArguments (hostile.getFullPathName()),
               juce::StringArray (juce::String ("xdg-open"), hostile.getFullPathName()));
    // An empty path, a file, a missing folder and a relative path each give an empty list, meaning
    // there is nothing to launch.
    for (const auto& path : { juce::String(), executable.getFullPathName(), scratch.folder.getChildFile ("none").getFullPathName(),
                              juce::String ("relative/folder") })
        EXPECT_TRUE (QOVorbel4AudioProcessorEditor::folderOpenArguments (path).isEmpty()) << path;

    OpenEditor open;
    // With no location set, the menu command must answer with a message instead of opening
    // anything.
    open.processor.presetLocation = juce::String();
    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::openPresetFolderCommand);
    ASSERT_NE (open.editor->getMessageWindow(), nullptr);
    EXPECT_EQ (open.editor->getMessageWindow()->getTitle(), "Preset folder not found");
}

TEST (PresetFiles, InitializeAllNamesThePresetPresetAndNegativeIdsDoNothing)
{
    OpenEditor open;
    open.processor.setPresetName ("Something");
    // A negative ID matches no command, so the name must survive it; the initialise command that
    // follows does replace it.
    open.editor->menuItemSelected (-5);
    EXPECT_EQ (presetName (open), "Something");
    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    EXPECT_EQ (presetName (open), "Preset");
}
