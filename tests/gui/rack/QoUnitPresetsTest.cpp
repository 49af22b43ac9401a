/*
 * Follows unit presets from the folder on disk to the menu, into the parameter tree and back to a
 * file. Each test works on a temporary folder. Building the menu scans that folder and fills the
 * unit's list of preset paths, and a result id of 1009 + n loads entry n, so the menu must be
 * built before such an id is passed in. Ids 1000 to 1005 are the fixed commands. Saving over an
 * existing file goes through a question in a call-out box, whose button the tests press by calling
 * its handler.
 */
#include "gui/GuiFakes.h"
#include "gui/rack/QoOverWritePresetWndw.h"
#include "gui/rack/RackTestUnit.h"

#include <gtest/gtest.h>

namespace
{
using qoguitest::RackTestUnit;
using Result = QoRackUnitPanelBase::SaveAsResult;

// A plain copy of what the tests compare, so it stays valid after the iterator has moved on.
struct Item
{
    juce::String text;
    int id;
    bool ticked;
    int subItems; // -1: no submenu
};

// Separators are left out, so indices and counts refer to real entries only. The recursion counts
// a submenu's entries by the same rule.
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            continue;
        int sub = -1;
        if (item.subMenu != nullptr)
            sub = (int) itemsOf (*item.subMenu).size();
        items.push_back ({ item.text, item.itemID, item.isTicked, sub });
    }
    return items;
}

// The reference points into the given menu, which must outlive it. The first entry has to be the
// one with the submenu.
const juce::PopupMenu& presetSubMenu (const juce::PopupMenu& menu)
{
    juce::PopupMenu::MenuItemIterator it (menu);
    it.next();
    return *it.getItem().subMenu;
}

struct UnitPresets : ::testing::Test
{
    UnitPresets()
    {
        editor.addAndMakeVisible (unit);
        unit.setBounds (0, 0, 300, 100);
        unit.folder = root.getFullPathName();
        // Creates the missing parents as well, including root itself, which until now was only an
        // unused temporary name.
        root.getChildFile ("A/B").createDirectory();
        write (root.getChildFile ("A/a1.qotest"), "<Preset c0=\"2\"/>");
        write (root.getChildFile ("A/B/b1.qotest"), "<Preset c0=\"3\"/>");
        write (root.getChildFile ("one.qotest"), "<Preset c0=\"4\"/>");
        write (root.getChildFile ("two.QOTEST"), "<Preset c0=\"5\"/>");
        write (root.getChildFile ("skip.txt"), "x");
    }

    // ASSERT_TRUE needs a function returning void and leaves only this helper, so after a failed
    // write the test is marked failed but goes on.
    static void write (const juce::File& file, const juce::String& text) { ASSERT_TRUE (file.replaceWithText (text)); }

    /** The overwrite question the unit opened on the editor just now, if it did. The call-out box
        is opened synchronously and looked at before the message loop turns: in a process not in
        the foreground (a headless test) JUCE closes it about 200 ms after it opened, counted from
        the timer thread's last turn, so after a busy stretch of the message thread at once. */
    QoOverWritePresetWndw* openedQuestion()
    {
        // The last child is the frontmost, where a newly opened box lands. With any other
        // component there, or none, the cast gives null.
        auto* box = dynamic_cast<juce::CallOutBox*> (editor.getChildComponent (editor.getNumChildComponents() - 1));
        return box == nullptr ? nullptr : dynamic_cast<QoOverWritePresetWndw*> (box->getChildComponent (0));
    }

    // Must stay ahead of root, which is initialised from it.
    const juce::TemporaryFile folderHolder;
    const juce::File root { folderHolder.getFile() };
    qoguitest::FakeEditor editor;
    RackTestUnit unit;
};
} // namespace

TEST_F (UnitPresets, MenuListsSubFoldersSideBySideThenOwnPresetsWithTicks)
{
    // A link back to the root makes the tree cyclic; a scan that followed it would list the same
    // folders over and over.
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("A/B/loop"), true));
    // The current preset decides which entry is ticked later on.
    unit.setCurrentPreset (root.getChildFile ("A/B/b1.qotest").getFullPathName());

    const auto menu = unit.getMyPanelMenu (true);
    const auto top = itemsOf (menu);
    // The preset submenu plus the six commands listed below.
    ASSERT_EQ (top.size(), 7u);
    EXPECT_EQ (top[0].text, "Preset");
    const std::vector<std::pair<juce::String, int>> rest { { "Save", 1000 }, { "Save as", 1001 }, { "Open Preset Folder", 1002 },
                                                           { "Set Preset Folder", 1003 }, { "Initialize", 1004 },
                                                           { "Delete This Module", 1005 } };
    for (size_t i = 0; i < rest.size(); ++i)
    {
        EXPECT_EQ (top[i + 1].text, rest[i].first);
        EXPECT_EQ (top[i + 1].id, rest[i].second);
    }

    // A and B side by side (the link back to the root is not followed), then the two presets,
    // "two.QOTEST" listed although its extension differs in case.
    const auto presets = itemsOf (presetSubMenu (menu));
    ASSERT_EQ (presets.size(), 4u);
    EXPECT_EQ (presets[0].text, "A");
    EXPECT_EQ (presets[0].subItems, 1);
    EXPECT_EQ (presets[1].text, "B");
    EXPECT_EQ (presets[1].subItems, 1);
    EXPECT_EQ (presets[2].text, "one");
    // Ids count through all folders in menu order: a1 is 1009, b1 is 1010, so the first preset of
    // the root gets 1011.
    EXPECT_EQ (presets[2].id, 1011);
    EXPECT_EQ (presets[3].text, "two");
    EXPECT_EQ (presets[3].id, 1012);

    const auto& paths = unit.getPresetPaths();
    ASSERT_EQ (paths.size(), 4);
    EXPECT_TRUE (paths[0].endsWith ("A/a1.qotest"));
    EXPECT_TRUE (paths[1].endsWith ("B/b1.qotest"));

    // Two steps bring the iterator to B, the second entry of the submenu.
    juce::PopupMenu::MenuItemIterator it (presetSubMenu (menu));
    it.next();
    it.next();
    const auto bItems = itemsOf (*it.getItem().subMenu);
    EXPECT_EQ (bItems[0].id, 1010);
    EXPECT_TRUE (bItems[0].ticked);

    // Without a folder the submenu stays; a fixed unit has no delete.
    unit.folder = {};
    unit.notDeletable = true;
    const auto bare = itemsOf (unit.getMyPanelMenu (true));
    // One less than the seven above, as the delete entry is gone.
    EXPECT_EQ (bare.size(), 6u);
    EXPECT_EQ (bare.front().subItems, 0);
    EXPECT_EQ (bare.back().text, "Initialize");
}

TEST_F (UnitPresets, FoldersAndPresetsFollowTheirFullPathsCharacterByCharacter)
{
    // "10" before "2", in folder names and file names alike; the ids run in that order.
    const juce::TemporaryFile numberedHolder;
    const auto numbered = numberedHolder.getFile();
    // Written with 2 ahead of 10, so the expected order cannot come from the order of creation.
    for (auto path : { "Set 2/Preset 2.qotest", "Set 2/Preset 10.qotest", "Set 10/Preset 1.qotest", "Preset 2.qotest",
                       "Preset 10.qotest" })
    {
        // The folder must exist before the file can be written into it.
        ASSERT_TRUE (numbered.getChildFile (path).getParentDirectory().createDirectory());
        write (numbered.getChildFile (path), "<Preset c0=\"1\"/>");
    }
    unit.folder = numbered.getFullPathName();

    const auto menu = unit.getMyPanelMenu (true);
    const auto presets = itemsOf (presetSubMenu (menu));
    ASSERT_EQ (presets.size(), 4u);
    EXPECT_EQ (presets[0].text, "Set 10");
    EXPECT_EQ (presets[1].text, "Set 2");
    EXPECT_EQ (presets[2].text, "Preset 10");
    // Sub-folders come first: 1009 is the preset in Set 10, 1010 and 1011 are those in Set 2, and
    // the root's own follow.
    EXPECT_EQ (presets[2].id, 1012);
    EXPECT_EQ (presets[3].text, "Preset 2");
    EXPECT_EQ (presets[3].id, 1013);

    juce::PopupMenu::MenuItemIterator it (presetSubMenu (menu));
    it.next();
    it.next();
    const auto set2 = itemsOf (*it.getItem().subMenu);
    ASSERT_EQ (set2.size(), 2u);
    EXPECT_EQ (set2[0].text, "Preset 10");
    EXPECT_EQ (set2[0].id, 1010);
    EXPECT_EQ (set2[1].text, "Preset 2");
    EXPECT_EQ (set2[1].id, 1011);
}

TEST_F (UnitPresets, LoadSkipsExcludedAndUnknownKeysWithoutUndo)
{
    // Mixes three kinds of keys: c0 and d1 are to be loaded, a0, b0, z0 and z1 exist in the unit
    // but are excluded, and q5 is unknown to it.
    write (root.getChildFile ("full.qotest"), "<Preset a0=\"9\" b0=\"9\" c0=\"7\" d1=\"8\" z0=\"9\" z1=\"9\" q5=\"9\" presetname=\"full\"/>");
    // The inner element is never closed, so parsing fails even though c0 appears before the error.
    write (root.getChildFile ("broken.qotest"), "<Preset c0=\"6\"><a></Preset>");
    // Needed for its side effect of filling the path list; the files written above must exist by
    // now.
    unit.getMyPanelMenu (true);
    const auto& paths = unit.getPresetPaths();

    unit.panelMenuResult (1009 + paths.indexOf (root.getChildFile ("broken.qotest").getFullPathName()));
    // The parameter keeps its starting value of 1, so a broken file changes nothing.
    EXPECT_EQ (unit.tree["F_B0_c0"], juce::var (1.0));

    unit.panelMenuResult (1009 + paths.indexOf (root.getChildFile ("full.qotest").getFullPathName()));
    // Compared as text, since the value comes from an XML attribute.
    EXPECT_EQ (unit.tree["F_B0_c0"].toString(), "7");
    EXPECT_EQ (unit.tree["F_B0_d1"].toString(), "8");
    for (auto key : { "F_B0_a0", "F_B0_b0", "F_B0_z0", "F_B0_z1" })
        EXPECT_EQ ((double) unit.tree[key], 1.0) << key;
    // Loading only sets properties the unit already has and does not create new ones.
    EXPECT_FALSE (unit.tree.hasProperty ("F_B0_q5"));
    // Loading a preset bypasses the undo history, unlike a change made by syncing trees.
    EXPECT_FALSE (unit.undo.canUndo());
    EXPECT_EQ (unit.getCurPresetPath(), root.getChildFile ("full.qotest").getFullPathName());
    EXPECT_EQ (unit.presetChanges, 2);

    // One past the last entry: with six presets the valid ids are 1009 to 1014, and 1015 must be
    // ignored, as must 0 from a dismissed menu.
    unit.panelMenuResult (1009 + paths.size());
    unit.panelMenuResult (0);
    unit.panelMenuResult (1004);
    unit.panelMenuResult (1005);
    EXPECT_EQ (unit.presetChanges, 2);
    EXPECT_EQ (unit.initialized, 1);
    EXPECT_EQ (unit.deleted, 1);
}

TEST_F (UnitPresets, SaveWritesTheFormatAndOverwritesOnlyAfterTheQuestion)
{
    const auto target = root.getChildFile ("one.qotest");
    unit.getMyPanelMenu (true);
    unit.setCurrentPreset (target.getFullPathName());
    // Differs from the 4 in the file, so the check after saving shows that the live value was
    // written.
    unit.tree.setProperty ("F_B0_c0", 0.25, nullptr);

    unit.panelMenuResult (1000);
    auto* question = openedQuestion();
    ASSERT_NE (question, nullptr);
    // Opening the question must leave the file alone; only the confirming button writes.
    EXPECT_EQ (target.loadFileAsString(), "<Preset c0=\"4\"/>");

    question->getButton (0).onClick();
    const auto text = target.loadFileAsString();
    // The line ending is part of the format, so the header is compared on the raw text before
    // parsing.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");
    // All parameters are written in this order, including those that loading skips, with the name
    // last.
    const juce::StringArray expected { "a0", "b0", "c0", "d1", "z0", "z1", "presetname" };
    ASSERT_EQ (xml->getNumAttributes(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expected[i]);
    EXPECT_EQ (xml->getStringAttribute ("c0"), "0.25");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "one");
}

TEST_F (UnitPresets, SaveAsAppendsTheExtensionAndAsksAgainForAnExistingFinalName)
{
    // An empty file, as a cancelled chooser returns, ends the operation without writing.
    EXPECT_EQ (unit.saveAsChosen ({}), Result::nothing);

    EXPECT_EQ (unit.saveAsChosen (root.getChildFile ("new")), Result::written);
    EXPECT_TRUE (root.getChildFile ("new.qotest").existsAsFile());
    // The extension is recognised regardless of case, so the name stays as typed and gets no
    // second extension.
    EXPECT_EQ (unit.saveAsChosen (root.getChildFile ("Up.QoTest")), Result::written);
    EXPECT_TRUE (root.getChildFile ("Up.QoTest").existsAsFile());
    // A foreign extension counts as part of the name, so the preset's own is appended after it.
    EXPECT_EQ (unit.saveAsChosen (root.getChildFile ("v.txt")), Result::written);
    EXPECT_TRUE (root.getChildFile ("v.txt.qotest").existsAsFile());
    // Saving under a new name does not make that file the current preset; the path is still empty
    // as at the start.
    EXPECT_TRUE (unit.getCurPresetPath().isEmpty());

    // "one" becomes "one.qotest", which exists: asked again, written only once confirmed.
    EXPECT_EQ (unit.saveAsChosen (root.getChildFile ("one")), Result::askOverwrite);
    EXPECT_EQ (root.getChildFile ("one.qotest").loadFileAsString(), "<Preset c0=\"4\"/>");
    auto* question = openedQuestion();
    ASSERT_NE (question, nullptr);
    question->getButton (0).onClick();
    EXPECT_TRUE (root.getChildFile ("one.qotest").loadFileAsString().contains ("presetname=\"one\""));
}

TEST_F (UnitPresets, AFailedWriteKeepsTheOldFileAndShowsTheMessage)
{
    // A name so long that the temporary file beside it cannot be created.
    const auto target = root.getChildFile (juce::String::repeatedString ("n", 240) + ".qotest");
    {
        // Written through a stream because replaceWithText goes through a temporary file as well
        // and would fail here. The inner scope closes the stream before the preset is saved.
        juce::FileOutputStream out (target);
        ASSERT_TRUE (out.openedOk() && out.writeText ("old", false, false, nullptr));
    }
    unit.getMyPanelMenu (true);
    unit.setCurrentPreset (target.getFullPathName());

    // Called directly and not through panelMenuResult, which would stop at the overwrite question
    // first.
    unit.savePreset (1000);
    // The new text goes to the temporary file first, so a failure there leaves the old contents
    // whole.
    EXPECT_EQ (target.loadFileAsString(), "old");
    ASSERT_EQ (editor.messages.size(), 1);
    EXPECT_TRUE (editor.messages[0].startsWith ("The preset could not be saved.|"));

    // The current file turned into a folder: permission denied, nothing written.
    const auto gone = root.getChildFile ("gone.qotest");
    // A folder carrying a preset's name: the path exists but cannot be replaced by a file.
    ASSERT_TRUE (gone.createDirectory());
    unit.setCurrentPreset (gone.getFullPathName());
    unit.savePreset (1000);
    EXPECT_TRUE (gone.isDirectory());
    // The second failure is reported as well, and the folder is still there.
    ASSERT_EQ (editor.messages.size(), 2);
}
