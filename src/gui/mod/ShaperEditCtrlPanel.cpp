/*
 * Runs the preset bar for whichever editor window encloses it, looking up that window at each
 * action instead of storing a pointer. Browsing and stepping both rebuild one flat list of preset
 * paths; a menu id or a neighbour's position becomes an index into it, and loading goes through
 * that index. The chosen path is remembered as the current preset, which ticking, stepping and
 * overwriting rely on. Saving asks the enclosing window for its XML and writes it to the current
 * file or to one picked in a dialog. Menus and dialogs answer asynchronously, so their callbacks
 * first check that the panel still exists.
 */
#include "gui/mod/ShaperEditCtrlPanel.h"

#include "gui/base/QoGuiContracts.h"
#include "gui/editor/Plugin_MainPanel.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/rack/QoUnitPresetFiles.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"
#include "processor/PluginProcessor.h"
#include "processor/QoFolderVisit.h"

namespace
{
// Lists one folder level, hidden entries left out, sorted by full path ignoring case. The explicit
// sort matters because this order decides both the menu ids and what "<" and ">" step to.
juce::Array<juce::File> sortedChildren (const juce::File& folder, int what, const juce::String& pattern)
{
    auto files = folder.findChildFiles (what | juce::File::ignoreHiddenFiles, false, pattern);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
    return files;
}
} // namespace

ShaperEditCtrlPanel::ShaperEditCtrlPanel()
{
    setUpButton (diceButton, "Dice", true, "Left click: randomize, Right click: initialize", 0);
    // popupClick serves directly as the command: 0 for a plain click randomises, 1 for a popup
    // click initialises.
    diceButton.onClick = [this] { triggerCtrlCommand (diceButton.popupClick); };

    // The last argument is a sum of JUCE's connected-edge flags: left 1, right 2, top 4, bottom 8.
    // The Preset button touches neighbours left, right and below, hence 1 + 2 + 8 = 11; Save has
    // one to its right and the row above, 2 + 4 = 6.
    setUpButton (presetButton, "Preset", false, "Preset", 11);
    presetButton.onClick = [this] { showPresetMenu(); };
    setUpButton (prevButton, "<", true, "Previous preset", 10);
    prevButton.onClick = [this] { stepPreset (-1); };
    setUpButton (nextButton, ">", true, "Next preset", 9);
    nextButton.onClick = [this] { stepPreset (1); };
    setUpButton (saveButton, "Save", false, "Overwrites the cyrrent preset", 6);
    saveButton.onClick = [this] { openOverWritePresetWndw(); };
    setUpButton (saveAsButton, "Save as", false, "Save as a new preset", 5);
    saveAsButton.onClick = [this] { savePreset (saveAsNewMode); };

    // Has to come after setUpButton, which gives every button the dice's look; these loops replace
    // it for the other five.
    for (auto* b : { &presetButton, &saveButton, &saveAsButton })
        b->setLookAndFeel (dirButtonLaf);
    for (auto* b : { &prevButton, &nextButton })
        b->setLookAndFeel (arrowLaf);
}

ShaperEditCtrlPanel::~ShaperEditCtrlPanel()
{
    // The look-and-feel pointers are declared after the buttons and so are released before them.
    // Detaching here keeps a button from still referring to a look that is already gone.
    for (auto* b : { (juce::TextButton*) &diceButton, &presetButton, &prevButton, &nextButton, &saveButton, &saveAsButton })
        b->setLookAndFeel (nullptr);
}

void ShaperEditCtrlPanel::setUpButton (juce::TextButton& b, const juce::String& text, bool icon, const juce::String& tooltip, int edges)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;
    addAndMakeVisible (b);
    b.setButtonText (text);
    b.setLookAndFeel (ctrlPanelLaf);
    b.getProperties().set ("fontsize", 0.7);
    // Stored as text and numbers in the component's properties, the way to hand extra settings to
    // a look-and-feel without subclassing the button.
    b.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.5f).toString());
    if (icon)
        b.getProperties().set ("svg", 1);
    b.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
    b.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
    b.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
    b.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
    b.setTooltip (tooltip);
    b.setConnectedEdges (edges);
}

void ShaperEditCtrlPanel::resized()
{
    // Lays out three rows inside a 1-pixel border. For a panel of 102 x 202, W = 100 and H = 200:
    // the dice row is 22 high and inset by 10 on both sides, a gap of 13 follows, and the preset
    // row starts at y = 36. The jmin and jmax calls hand out only the height and width still left,
    // so a tiny panel gives empty buttons, not negative sizes.
    const auto t = [] (float x) { return (int) x; };
    const auto W = juce::jmax (getWidth(), 2) - 2, H = juce::jmax (getHeight(), 2) - 2;
    const auto r = juce::jmin (H, t ((float) H * 0.11f));
    const auto m = t ((float) W * 0.1f);
    diceButton.setBounds (1 + m, 1, juce::jmax (W - 2 * m, 0), juce::jmax (r, 0));

    const auto g = juce::jmin (H - r, t ((float) r * 0.6f));
    const auto y2 = 1 + r + g;
    const auto r2 = juce::jmax (juce::jmin (H - r - g, r), 0);
    const auto a = juce::jmin (W, t ((float) r2 * 0.8f));
    prevButton.setBounds (1, y2, a, r2);
    const auto b = juce::jmin (W - a, a);
    nextButton.setBounds (1 + W - b, y2, b, r2);
    // Leaves one pixel free on either side: with a = b = 17 and W = 100 the button covers x 19 to
    // 83, between "<" ending at 18 and ">" starting at 84.
    presetButton.setBounds (2 + a, y2, juce::jmax (W - a - b - 2, 0), r2);

    const auto rest = H - r - g - r2;
    const auto g2 = juce::jmin (rest, 1);
    const auto y3 = y2 + r2 + g2;
    const auto r3 = juce::jmax (juce::jmin (rest - g2, r), 0);
    const auto s = juce::jmin (W, t ((float) W * 0.495f));
    saveButton.setBounds (1, y3, s, r3);
    const auto w2 = juce::jmin (W - s, s);
    // Placed from the right edge, so the width lost by rounding falls between the two buttons:
    // with W = 100 both are 49 wide and 2 pixels stay free.
    saveAsButton.setBounds (1 + W - w2, y3, w2, r3);
}

//==============================================================================
void ShaperEditCtrlPanel::updatePresetFolderPath()
{
    // Cleared first, so a panel outside an editor ends up with an empty path; the menu and "Save
    // as" then do nothing.
    presetFolderPath = {};
    if (auto* editor = QoGuiContext::findEditor (*this))
        presetFolderPath = editor->getEditorProcessor().modPresetLocation;
}

void ShaperEditCtrlPanel::addFilesToMenu2 (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& currentPath)
{
    const juce::File folder (folderPath);
    if (! juce::File::isAbsolutePath (folderPath) || ! folder.isDirectory())
        return;

    for (const auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
    {
        // Each folder once, by its real location: a link back up the tree ends the walk.
        if (! QoFolderVisit::enterFolder (sub, visitedFolders))
            continue;
        juce::PopupMenu subMenu;
        addFilesToMenu2 (subMenu, sub.getFullPathName(), currentPath);
        menu.addSubMenu (sub.getFileName(), subMenu);
    }

    for (const auto& file : sortedChildren (folder, juce::File::findFiles, "*" + presetExtension))
    {
        // The recursion appends to the same presetFiles, so ids stay unique across all sub-menus.
        // A sub-folder holding a and b next to a preset c gives ids 1, 2 and 3. Ids start at 1
        // because JUCE reports 0 for a dismissed menu.
        const auto id = (int) presetFiles.size() + 1;
        const auto path = file.getFullPathName();
        const auto tick = ! currentPresetMarked && path == currentPath;
        currentPresetMarked = currentPresetMarked || tick;
        menu.addItem (id, file.getFileNameWithoutExtension(), true, tick);
        presetFiles.push_back (path);
    }
}

juce::PopupMenu ShaperEditCtrlPanel::buildPresetList()
{
    updatePresetFolderPath();
    presetFiles.clear();
    currentPresetMarked = false;
    // Must be emptied for each rebuild; folders remembered from the previous walk would otherwise
    // be skipped and their presets would vanish from the list.
    visitedFolders.clear();

    juce::PopupMenu menu;
    // The root counts as visited from the start, so a link inside it that leads back to it is not
    // listed again.
    if (juce::File::isAbsolutePath (presetFolderPath))
        QoFolderVisit::enterFolder (juce::File (presetFolderPath), visitedFolders);
    addFilesToMenu2 (menu, presetFolderPath, currentPresetPath);
    return menu;
}

void ShaperEditCtrlPanel::showPresetMenu()
{
    auto menu = buildPresetList();
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr || presetFolderPath.isEmpty())
        return;

    menu.setLookAndFeel (arrowLaf);
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) getWidth() * 0.33f))
                             .withStandardItemHeight ((int) ((float) getHeight() * 0.12f))
                             .withMaximumNumColumns (8)
                             .withParentComponent (&editor->getEditorComponent())
                             .withTargetComponent (&presetButton);
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<ShaperEditCtrlPanel> (this)] (int result)
    {
        if (safe != nullptr && result >= 1)
            safe->presetLoadHandler (result - 1);
    });
}

void ShaperEditCtrlPanel::stepPreset (int direction)
{
    // Rebuilt at every step, so files added or removed since the last one are taken into account.
    buildPresetList();
    const auto n = (int) presetFiles.size();

    if (currentPresetPath.isEmpty())
    {
        if (direction > 0 && n >= 1)
            presetLoadHandler (0);
        else if (direction < 0 && n >= 2)
            presetLoadHandler (n - 2);
        return;
    }
    if (n == 0)
        return;

    // With three presets, ">" from index 2 goes to 0 and "<" from index 0 goes to 2. If the
    // current file is no longer listed, find returns the end and i equals n: ">" then loads the
    // first preset and "<" the last.
    const auto found = std::find (presetFiles.begin(), presetFiles.end(), currentPresetPath);
    const auto i = (int) (found - presetFiles.begin());
    if (direction > 0)
        presetLoadHandler (i < n - 1 ? i + 1 : 0);
    else
        presetLoadHandler (i >= 1 ? i - 1 : n - 1);
}

void ShaperEditCtrlPanel::presetLoadHandler (int index)
{
    if (index < 0 || index >= (int) presetFiles.size())
        return;

    const auto path = presetFiles[(size_t) index];
    // The file may have been deleted since the list was built; the current preset then stays as it
    // was.
    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return;

    // Set before reading, so a file that can't be read still becomes the current position and the
    // next step moves on past it.
    currentPresetPath = path;
    const auto tree = QoUnitPresetFiles::readPreset (juce::File (path));
    if (! tree.isValid())
        return;

    if (auto* window = findParentComponentOfClass<Shaper_AdvancedPanel>())
    {
        auto& editor = window->getShapeEditor();
        // Shape presets saved from here have "editorvt" as their root, in which case the tree
        // itself is the source; the child is used when a preset wraps it in another root.
        const auto child = tree.getChildWithName ("editorvt");
        const auto& src = child.isValid() ? child : tree;
        // Old properties go first: loading a shape of three points over one of five must not leave
        // points 4 and 5 in the tree.
        editor.editorTree.removeAllProperties (nullptr);
        for (int i = 0; i < src.getNumProperties(); ++i)
        {
            const auto name = src.getPropertyName (i);
            // Puts back the head that saving strips: with unitHead "M_F0_" the preset's "x2"
            // becomes "M_F0_s_x2".
            editor.editorTree.setProperty (editor.unitHead + "s_" + name.toString(), src[name], nullptr);
        }
        editor.loadStateFromVt();
    }
    else if (findParentComponentOfClass<StepSeq_AdvancedPanel>() != nullptr)
    {
        // Step presets go to the rack unit with this panel's modId, not to the window; without
        // such a unit nothing is loaded.
        if (auto* main = findParentComponentOfClass<Plugin_MainPanel>())
            if (auto* unit = main->getModRack().getContent().findUnit (modId))
                unit->loadUnitStateFromVt (tree);
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ShaperEditCtrlPanel::ownerContent (const juce::String& name)
{
    // Tests the windows in the same order as loading does. A null result means neither is around,
    // and the callers report it like a failed write.
    if (auto* window = findParentComponentOfClass<Shaper_AdvancedPanel>())
        return window->getShapeEditor().getXmlStateForSaveingPreset (name);
    if (auto* steps = findParentComponentOfClass<StepSeq_AdvancedPanel>())
        return steps->getXmlStateForSaveingPreset (name);
    return nullptr;
}

void ShaperEditCtrlPanel::reportPermissionDenied()
{
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->showPermissionDeniedMessage();
}

void ShaperEditCtrlPanel::openOverWritePresetWndw()
{
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr)
        return;

    juce::PopupMenu menu;
    // The item ids are the SaveMode values themselves, so the result passes unchanged through
    // handleCommandMessage to savePreset. A dismissed menu gives 0 and fails the test below.
    menu.addItem (overwriteMode, "Overwrite");
    menu.addItem (saveAsNewMode, "Save as new");
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) ((float) saveButton.getWidth() * 0.6f))
                             .withStandardItemHeight (saveButton.getHeight())
                             .withParentComponent (&editor->getEditorComponent())
                             .withTargetComponent (&saveButton);
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<ShaperEditCtrlPanel> (this)] (int result)
    {
        if (safe != nullptr && result >= overwriteMode)
            safe->handleCommandMessage (result);
    });
}

void ShaperEditCtrlPanel::savePreset (int mode)
{
    updatePresetFolderPath();

    if (mode == overwriteMode && currentPresetPath.isNotEmpty())
    {
        const juce::File file (currentPresetPath);
        // Tested ahead of the write so that a read-only folder gets the permission message instead
        // of the general one below.
        if (! file.getParentDirectory().hasWriteAccess())
        {
            reportPermissionDenied();
            return;
        }
        auto xml = ownerContent (file.getFileNameWithoutExtension());
        if (xml == nullptr || ! QoUnitPresetFiles::writeAtomically (*xml, file))
            if (auto* editor = QoGuiContext::findEditor (*this))
                editor->showMessageWndw ("The preset could not be saved.", file.getFullPathName());
        return;
    }

    if (presetFolderPath.isEmpty() || ! juce::File::isAbsolutePath (presetFolderPath) || ! juce::File (presetFolderPath).exists())
        return;

    // Kept in a member because launchAsync returns at once and the chooser must outlive this call.
    fileChooser = std::make_unique<juce::FileChooser> ("save preset as...", juce::File (presetFolderPath), "*" + presetExtension, true);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [safe = juce::Component::SafePointer<ShaperEditCtrlPanel> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->saveAsChosen (chooser.getResult());
    });
}

void ShaperEditCtrlPanel::saveAsChosen (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;
    if (! chosen.getParentDirectory().hasWriteAccess())
    {
        reportPermissionDenied();
        return;
    }

    // The remembered path and the name stored in the preset both come from the file with its
    // extension, so a later overwrite and the menu tick refer to the file actually written.
    const auto file = QoUnitPresetFiles::withPresetExtension (chosen, presetExtension);
    currentPresetPath = file.getFullPathName();
    auto xml = ownerContent (file.getFileNameWithoutExtension());
    if (xml == nullptr || ! QoUnitPresetFiles::writeAtomically (*xml, file))
        if (auto* editor = QoGuiContext::findEditor (*this))
            editor->showMessageWndw ("The preset could not be saved.", file.getFullPathName());
}

void ShaperEditCtrlPanel::triggerCtrlCommand (int command)
{
    if (command != 0 && command != 1)
        return;

    auto* window = findParentComponentOfClass<Shaper_AdvancedPanel>();
    if (window == nullptr)
    {
        if (findParentComponentOfClass<StepSeq_AdvancedPanel>() != nullptr)
            if (auto* main = findParentComponentOfClass<Plugin_MainPanel>())
                main->trigRndRstStepSeq (command, modId);
        return;
    }

    auto& editor = window->getShapeEditor();
    if (command == 0)
    {
        editor.randomize();
        return;
    }
    // initEditorVt resets only the tree and leaves the points alone, so the old points are
    // destroyed first and new ones are then built from the reset tree. Loading before the reset
    // would bring the old shape back.
    editor.clearPoints();
    editor.initEditorVt();
    editor.loadStateFromVt();
    editor.resized();
}
