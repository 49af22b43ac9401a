#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Turns the whole-plug-in preset folder into a popup menu, keeps the list that maps each item ID
    back to its preset file, and steps to the previous or next preset. The editor's first base;
    it overrides menuItemSelected and acts on the results. [message thread] */
class QoMainMenuHandler
{
public:
    QoMainMenuHandler();
    virtual ~QoMainMenuHandler();

    /** Receives every chosen item ID of 1 or more from the menus shown by this handler. */
    virtual void menuItemSelected (int itemId);

    /** One submenu per sub-folder of folderPath; presets lying directly in it are not listed.
        Refills presetPaths: item ID n names presetPaths[n - 1]. */
    juce::PopupMenu getMyPresetPopupMenu (juce::String& folderPath, juce::String& currentPresetPath);

    /** Adds one folder's sub-folders (first, as submenus) and then its presets, recursively. */
    void addFilesToMenu2 (juce::PopupMenu& menu, juce::String folderPath, juce::String& currentPresetPath);

    /** The same items and IDs as the preset menu, followed by the presets lying directly in
        folderPath; does not clear presetPaths first. */
    void addFilesToMenu (juce::PopupMenu& menu, juce::String folderPath, juce::String& currentPresetPath);

    /** The item ID of the next or previous preset; may fill in currentPresetPath from the name. */
    int presetSelectArrow (bool next, juce::String& currentPresetPath, juce::String& folderPath,
                           juce::String currentPresetName);

    /** Shows the preset menu for the editor's preset-name button. */
    void openMyPresetMenu (const juce::Rectangle<int>& area, juce::Button* button, juce::String& folderPath,
                           juce::String& currentPresetPath, juce::Component* parent);

    std::vector<juce::String> presetPaths;
    // Built with their addresses: assigning a juce::URL later copies its empty post data with a
    // memcpy from a null pointer (undefined behaviour in JUCE 7.0.5).
    juce::HyperlinkButton homePageLink { {}, juce::URL ("https://kelvorn.com") },
        manualLink { {}, juce::URL ("https://kelvorn.com/qo-vorbel4/manual") },
        contactLink { {}, juce::URL ("https://kelvorn.com/contact") };
    const juce::String presetWildcard { "*.qovorb4" };
    const juce::String presetExtension { ".qovorb4" };
    const juce::String presetFileExtension { ".qovorb4" };
    bool currentPresetFound = false;

    /** Deepest folder nesting the menus follow; deeper folders are left out. */
    static constexpr int maxFolderDepth = 16;

private:
    juce::Array<juce::File> findSortedFolders (const juce::File& folder) const;
    juce::Array<juce::File> findSortedPresets (const juce::File& folder) const;
    void addPresetItems (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPresetPath);
    void addFolderTree (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPresetPath,
                        juce::StringArray& visited, int depth);
    void addFolderTreeWithOwnPresets (juce::PopupMenu& menu, const juce::File& folder,
                                      const juce::String& currentPresetPath, juce::StringArray& visited, int depth);

    JUCE_DECLARE_NON_COPYABLE (QoMainMenuHandler)
};
