/*
 * Builds preset popup menus by walking folders depth first and appending each preset's path to
 * presetPaths as its item is added, so menu order, list order and item IDs agree.
 * getMyPresetPopupMenu resets presetPaths and currentPresetFound before its walk, while the
 * addFilesToMenu pair continues from what they hold. Each walk has its own visited list, which
 * stops link loops. Stepping with the arrows rebuilds the list first and then does index
 * arithmetic on it.
 */
#include "processor/QoMainMenuHandler.h"

#include "processor/QoFolderVisit.h"

using QoFolderVisit::enterFolder;

namespace
{
constexpr int initialPresetSlots = 1000;

// The directory scan promises no order, and IDs follow the order of adding, so sorting is what
// keeps the numbering repeatable.
void sortByPathIgnoringCase (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
}
} // namespace

// Creates 1000 empty entries, not just spare capacity; the clear in getMyPresetPopupMenu drops
// them before numbering starts at 1.
QoMainMenuHandler::QoMainMenuHandler() : presetPaths ((size_t) initialPresetSlots) {}

QoMainMenuHandler::~QoMainMenuHandler() = default;

void QoMainMenuHandler::menuItemSelected (int) {}

juce::Array<juce::File> QoMainMenuHandler::findSortedFolders (const juce::File& folder) const
{
    auto folders = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*");
    sortByPathIgnoringCase (folders);
    return folders;
}

juce::Array<juce::File> QoMainMenuHandler::findSortedPresets (const juce::File& folder) const
{
    // File names are case-sensitive here, so the extension is compared by hand.
    juce::Array<juce::File> presets;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*"))
        if (file.getFileExtension().equalsIgnoreCase (presetExtension))
            presets.add (file);
    sortByPathIgnoringCase (presets);
    return presets;
}

void QoMainMenuHandler::addPresetItems (juce::PopupMenu& menu, const juce::File& folder,
                                        const juce::String& currentPresetPath)
{
    for (const auto& preset : findSortedPresets (folder))
    {
        // Taken before the push_back below: with three paths stored, the next preset gets ID 4 and
        // lands at index 3. Starting at 1 keeps 0 free, which JUCE returns for a dismissed menu.
        const auto id = (int) presetPaths.size() + 1;
        const auto path = preset.getFullPathName();
        // The flag outlives this folder, so one item at most is ticked between resets.
        const auto isCurrent = ! currentPresetFound && path == currentPresetPath;
        currentPresetFound = currentPresetFound || isCurrent;
        menu.addItem (id, preset.getFileNameWithoutExtension(), true, isCurrent);
        presetPaths.push_back (path);
    }
}

void QoMainMenuHandler::addFolderTree (juce::PopupMenu& menu, const juce::File& folder,
                                       const juce::String& currentPresetPath, juce::StringArray& visited, int depth)
{
    // Depth is tested first, so a folder that is too deep is not marked as visited. The caller
    // still adds its submenu, which stays empty.
    if (depth > maxFolderDepth || ! enterFolder (folder, visited))
        return;

    for (const auto& sub : findSortedFolders (folder))
    {
        juce::PopupMenu subMenu;
        addFolderTree (subMenu, sub, currentPresetPath, visited, depth + 1);
        menu.addSubMenu (sub.getFileName(), subMenu);
    }
    addPresetItems (menu, folder, currentPresetPath);
}

juce::PopupMenu QoMainMenuHandler::getMyPresetPopupMenu (juce::String& folderPath, juce::String& currentPresetPath)
{
    presetPaths.clear();
    currentPresetFound = false;

    juce::PopupMenu menu;
    if (! juce::File::isAbsolutePath (folderPath))
        return menu;

    const juce::File root (folderPath);
    juce::StringArray visited;
    // Marking the root here means a link back to it yields an empty submenu.
    if (! enterFolder (root, visited))
        return menu;

    for (const auto& folder : findSortedFolders (root))
    {
        juce::PopupMenu subMenu;
        // Starts at 1 because the root, already entered above, counts as level 0.
        addFolderTree (subMenu, folder, currentPresetPath, visited, 1);
        menu.addSubMenu (folder.getFileName(), subMenu);
    }
    return menu;
}

// Numbering continues after the entries already in presetPaths, and a tick set earlier prevents
// another here.
void QoMainMenuHandler::addFilesToMenu2 (juce::PopupMenu& menu, juce::String folderPath, juce::String& currentPresetPath)
{
    if (! juce::File::isAbsolutePath (folderPath))
        return;
    juce::StringArray visited;
    addFolderTree (menu, juce::File (folderPath), currentPresetPath, visited, 0);
}

void QoMainMenuHandler::addFolderTreeWithOwnPresets (juce::PopupMenu& menu, const juce::File& folder,
                                                     const juce::String& currentPresetPath,
                                                     juce::StringArray& visited, int depth)
{
    if (depth > maxFolderDepth || ! enterFolder (folder, visited))
        return;

    for (const auto& sub : findSortedFolders (folder))
    {
        juce::PopupMenu subMenu;
        if (findSortedFolders (sub).isEmpty())
        {
            // A leaf folder skips the recursion, so it must be marked here or a second link would
            // list its presets again. The other branch must not do this, since the recursive call
            // would then find the folder visited and return at once.
            if (enterFolder (sub, visited))
                addPresetItems (subMenu, sub, currentPresetPath);
        }
        else
        {
            addFolderTreeWithOwnPresets (subMenu, sub, currentPresetPath, visited, depth + 1);
        }
        menu.addSubMenu (sub.getFileName(), subMenu);
    }
    addPresetItems (menu, folder, currentPresetPath);
}

void QoMainMenuHandler::addFilesToMenu (juce::PopupMenu& menu, juce::String folderPath, juce::String& currentPresetPath)
{
    if (! juce::File::isAbsolutePath (folderPath))
        return;
    juce::StringArray visited;
    addFolderTreeWithOwnPresets (menu, juce::File (folderPath), currentPresetPath, visited, 0);
}

int QoMainMenuHandler::presetSelectArrow (bool next, juce::String& currentPresetPath, juce::String& folderPath,
                                          juce::String currentPresetName)
{
    getMyPresetPopupMenu (folderPath, currentPresetPath);
    const auto count = (int) presetPaths.size();

    // A known name stands in for a missing path: the first preset in menu order with exactly that
    // name wins, and its path is written back to the caller.
    if (currentPresetPath.isEmpty() && currentPresetName.isNotEmpty())
    {
        for (const auto& path : presetPaths)
        {
            if (juce::File (path).getFileNameWithoutExtension() == currentPresetName)
            {
                currentPresetPath = path;
                break;
            }
        }
    }

    if (currentPresetPath.isEmpty())
        return next ? 1 : count;
    if (count == 0)
        return 0;

    // A path no longer in the list gives i == count, so next wraps to the first item and previous
    // goes to the last.
    const auto found = std::find (presetPaths.begin(), presetPaths.end(), currentPresetPath);
    const auto i = (int) std::distance (presetPaths.begin(), found);

    // i is zero-based and IDs start at 1, so the following item is i + 2. With five presets, i = 2
    // gives 4 and i = 4 wraps to 1.
    if (next)
        return i < count - 1 ? i + 2 : 1;
    // The preceding item's ID equals i: with five presets, i = 2 gives 2 and i = 0 wraps to 5.
    return i >= 1 ? i : count;
}

void QoMainMenuHandler::openMyPresetMenu (const juce::Rectangle<int>& area, juce::Button* button,
                                          juce::String& folderPath, juce::String& currentPresetPath,
                                          juce::Component* parent)
{
    auto menu = getMyPresetPopupMenu (folderPath, currentPresetPath);
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) area.getWidth() * 0.18f))
                             .withStandardItemHeight ((int) ((float) area.getHeight() * 0.035f))
                             .withParentComponent (parent)
                             .withTargetScreenArea (juce::Rectangle<int> {}.withPosition (juce::Desktop::getMousePosition()))
                             .withTargetComponent (button);

    // The callback runs after this method has returned, so the handler must outlive the open menu,
    // and the ID refers to presetPaths as filled above.
    menu.showMenuAsync (options, [this] (int result)
    {
        if (result >= 1)
            menuItemSelected (result);
    });
}
