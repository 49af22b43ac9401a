/*
 * Builds a small folder tree of preset files on disk and checks the popup menu, the ids and the
 * path list that the handler makes from it. The fixture creates the tree before a test and deletes
 * it afterwards, and build flattens the menu through collect so that it can be compared as plain
 * lists. The handler's presetPaths is the shared state: a build fills it in the order of the menu
 * ids, and the arrow tests count positions in that same order. Both the folder and the handler
 * belong to one fixture object, so no test sees another's presets.
 */
#include "processor/QoMainMenuHandler.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
struct MenuItemInfo
{
    juce::String path; // "Folder/Sub/name" of the item in the menu tree
    // Ids start at 1, so the item with id n belongs to presetPaths[n - 1].
    int id;
    bool ticked;
};

// Walks the menu depth first and appends to both lists without clearing them. A submenu is
// recorded before its contents, so "Factory" comes ahead of "Factory/Bass", and an empty one shows
// up in submenus although it adds no item.
void collect (const juce::PopupMenu& menu, const juce::String& prefix, std::vector<MenuItemInfo>& out,
              juce::StringArray& submenus)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            submenus.add (prefix + item.text);
            collect (*item.subMenu, prefix + item.text + "/", out, submenus);
        }
        else
        {
            out.push_back ({ prefix + item.text, item.itemID, item.isTicked });
        }
    }
}

struct PresetTreeTest : ::testing::Test
{
    // The random suffix keeps the folders of different tests apart inside the common home. nextInt
    // with a bound gives 0 or more, so the name has no minus sign.
    juce::File root = qotest::getTestHome().getChildFile ("presets-" + juce::String (juce::Random::getSystemRandom().nextInt (1 << 30)));
    QoMainMenuHandler handler;

    juce::File preset (const juce::String& relative)
    {
        auto f = root.getChildFile (relative);
        // Writing needs an existing folder, so the parents are made first.
        f.getParentDirectory().createDirectory();
        f.replaceWithText ("<QOVORBEL4/>");
        return f;
    }

    void SetUp() override
    {
        // User: b and A; Factory: Bass/x and y; plus noise that must never show.
        preset ("User/b.qovorb4");
        preset ("User/A.qovorb4");
        preset ("Factory/Bass/x.qovorb4");
        preset ("Factory/y.qovorb4");
        // Lies directly in the root: the popup menu leaves it out, but addFilesToMenu lists it
        // last.
        preset ("loose.qovorb4");
        preset ("User/readme.txt");
        preset ("User/.hidden.qovorb4");
        preset (".Hidden/z.qovorb4");
        // A folder without presets still gets its own submenu.
        root.getChildFile ("Empty").createDirectory();
    }

    // deleteRecursively does not follow symbolic links by default, so the loop made by one test is
    // removed as a link.
    void TearDown() override { root.deleteRecursively(); }

    std::vector<MenuItemInfo> build (juce::String current, juce::StringArray* submenus = nullptr)
    {
        auto folder = root.getFullPathName();
        std::vector<MenuItemInfo> items;
        juce::StringArray names;
        // The menu is a temporary that lives until collect returns, which is enough because the
        // items hold their own strings.
        collect (handler.getMyPresetPopupMenu (folder, current), {}, items, names);
        if (submenus != nullptr)
            *submenus = names;
        return items;
    }

    juce::String path (const juce::String& relative) const { return root.getChildFile (relative).getFullPathName(); }
};
} // namespace

TEST_F (PresetTreeTest, SubfoldersFirstThenPresetsSortedIgnoringCase)
{
    // Has to run before the first build, which replaces the slots with the paths it finds.
    EXPECT_EQ (handler.presetPaths.size(), 1000u) << "1000 empty slots until the first build";

    juce::StringArray submenus;
    const auto items = build ({}, &submenus);
    EXPECT_EQ (submenus, juce::StringArray ({ "Empty", "Factory", "Factory/Bass", "User" }));

    ASSERT_EQ (items.size(), 4u);
    // Ids run on across submenus: within Factory the subfolder Bass gives x id 1 before the file y
    // gets 2, and User continues with 3.
    const std::pair<const char*, int> expected[] = { { "Factory/Bass/x", 1 }, { "Factory/y", 2 }, { "User/A", 3 }, { "User/b", 4 } };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (items[i].path, expected[i].first);
        EXPECT_EQ (items[i].id, expected[i].second);
        EXPECT_FALSE (items[i].ticked);
    }
    const std::vector<juce::String> paths { path ("Factory/Bass/x.qovorb4"), path ("Factory/y.qovorb4"),
                                            path ("User/A.qovorb4"), path ("User/b.qovorb4") };
    EXPECT_EQ (handler.presetPaths, paths);
}

TEST_F (PresetTreeTest, OnlyTheCurrentPresetIsTicked)
{
    auto items = build (path ("Factory/y.qovorb4"));
    for (const auto& item : items)
        EXPECT_EQ (item.ticked, item.path == "Factory/y") << item.path;

    // A second preset called y in another folder must not be ticked too, so the match has to be by
    // full path and not by name.
    preset ("User/y.qovorb4");
    items = build (path ("Factory/y.qovorb4"));
    EXPECT_EQ (std::count_if (items.begin(), items.end(), [] (auto& i) { return i.ticked; }), 1);
}

TEST_F (PresetTreeTest, ExtensionMatchesWhateverItsCase)
{
    preset ("User/Loud.QOVORB4");
    const auto items = build ({});
    EXPECT_TRUE (std::any_of (items.begin(), items.end(), [] (auto& i) { return i.path == "User/Loud"; }));
}

TEST_F (PresetTreeTest, MissingOrFlatFolderGivesAnEmptyMenu)
{
    juce::String current, missing = root.getChildFile ("nope").getFullPathName(), empty;
    // A missing folder also empties presetPaths, so the 1000 initial slots do not survive the
    // call.
    EXPECT_EQ (handler.getMyPresetPopupMenu (missing, current).getNumItems(), 0);
    EXPECT_TRUE (handler.presetPaths.empty());
    EXPECT_EQ (handler.getMyPresetPopupMenu (empty, current).getNumItems(), 0);

    auto flat = root.getChildFile ("User").getFullPathName();
    EXPECT_EQ (handler.getMyPresetPopupMenu (flat, current).getNumItems(), 0) << "presets directly in the folder are not listed";
}

TEST_F (PresetTreeTest, LinkLoopsAreFollowedOnce)
{
    // The link leads from User back to the root, so a scan without a guard would go down
    // User/loop/User/loop and so on, listing the presets again.
    ASSERT_EQ (symlink (root.getFullPathName().toRawUTF8(), root.getChildFile ("User/loop").getFullPathName().toRawUTF8()), 0);
    const auto items = build ({});
    EXPECT_EQ (items.size(), 4u);
    EXPECT_EQ (handler.presetPaths.size(), 4u);
}

TEST_F (PresetTreeTest, AddFilesToMenuAlsoListsTheRootPresetsLast)
{
    auto folder = root.getFullPathName();
    juce::String current;
    juce::PopupMenu menu;
    // Calling addFilesToMenu directly skips getMyPresetPopupMenu, so the 1000 initial slots are
    // dropped here.
    handler.presetPaths.clear();
    handler.addFilesToMenu (menu, folder, current);

    std::vector<MenuItemInfo> items;
    juce::StringArray submenus;
    collect (menu, {}, items, submenus);
    ASSERT_EQ (items.size(), 5u);
    EXPECT_EQ (items[0].path, "Factory/Bass/x");
    EXPECT_EQ (items[3].path, "User/b");
    EXPECT_EQ (items[4].path, "loose");
    EXPECT_EQ (items[4].id, 5);
}

TEST_F (PresetTreeTest, ArrowsWrapAroundTheList)
{
    auto folder = root.getFullPathName();
    // Expected values are positions in the order x 1, y 2, A 3, b 4. Next from b wraps to 1 and
    // previous from x wraps to 4. With no path the name decides: "A" is 3, so next gives 4. If
    // neither is found, next gives the first and previous the last.
    const struct { const char* current; const char* name; bool next; int expected; } cases[] = {
        { "User/b.qovorb4", "", true, 1 },
        { "User/b.qovorb4", "", false, 3 },
        { "Factory/Bass/x.qovorb4", "", false, 4 },
        { "Factory/Bass/x.qovorb4", "", true, 2 },
        { "", "", true, 1 },
        { "", "", false, 4 },
        { "", "A", true, 4 },
        { "", "nothing like it", false, 4 },
        { "User/gone.qovorb4", "", true, 1 },
        { "User/gone.qovorb4", "", false, 4 },
    };

    for (const auto& c : cases)
    {
        // An empty path has to stay empty, since path would turn it into a real folder name.
        juce::String current = juce::String (c.current).isEmpty() ? juce::String() : path (c.current);
        EXPECT_EQ (handler.presetSelectArrow (c.next, current, folder, c.name), c.expected)
            << c.current << " " << c.name << (c.next ? " next" : " previous");
    }

    juce::String current;
    handler.presetSelectArrow (true, current, folder, "A");
    // The call returns 4, the id of b, yet current receives the path of A, the preset that the
    // name stood for.
    EXPECT_EQ (current, path ("User/A.qovorb4")) << "the name fills in the path";

    auto none = root.getChildFile ("nope").getFullPathName();
    juce::String somePath = path ("User/A.qovorb4");
    // Ids start at 1, so 0 is free to mean that there is no preset to select.
    EXPECT_EQ (handler.presetSelectArrow (true, somePath, none, {}), 0);
}
