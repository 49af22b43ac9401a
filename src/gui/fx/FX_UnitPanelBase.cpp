/*
 * Supplies what the FX unit panels share: power and minimise buttons, drag reordering, presets and
 * removal. A derived constructor sets the head and a provisional unitTree; its prepareParams then
 * calls adoptUnitTree before binding, so that controls and presets work on the tree held by the
 * rack. Moves, removals and saving of the rack go to a parent looked up at the time of the call,
 * and are skipped when the panel has no such parent.
 */
#include "gui/fx/FX_UnitPanelBase.h"

#include "gui/editor/PluginEditor.h"
#include "gui/fx/FX_CenterContent.h"
#include "gui/fx/FX_MainPanel.h"
#include "gui/rack/QoUnitPresetFiles.h"
#include "model/fx/FxPropertyText.h"
#include "processor/PluginProcessor.h"

FX_UnitPanelBase::FX_UnitPanelBase (int id, FxDataHandler& fxDataToUse)
    : fxId (id), fxData (fxDataToUse)
{
    // An FX unit is no modulation source.
    ddItemHidden = true;
    ddItem.setVisible (false);
    ddItem.setEnabled (false);

    const auto& c = theme->colour;
    using T = QoVorbel4_ColorTheme;
    unitBodyColor = c[T::fxUnitBody];
    initPowerButton (powerButton, "Power", c[T::toggleOnBg], c[T::toggleOffBg], c[T::toggleOnIcon], c[T::toggleOffIcon]);
    // A click can reach onoffButtonStateChange both from here and through the Value listener
    // below, so overrides must give the same result when run twice.
    powerButton.onClick = [this] { onoffButtonStateChange(); };
    // An undo or a reset moves the button without a click: the controls follow every change.
    powerButton.getToggleStateValue().addListener (this);

    initShowHideButton (minimizeButton, "Minimize", c[T::toggleOnBg], c[T::toggleOffBg], c[T::toggleOnIcon], c[T::toggleOffIcon]);
    minimizeButton.onClick = [this] { minimiseClicked(); };

    // Key suffixes that loadUnitStateFromVt passes on as excluded, among them a0 for the power and
    // z0 for the minimise state. Derived panels append their own.
    for (auto suffix : { "a0", "b0", "z0", "z1" })
        excludedPresetKeys.push_back (suffix);

    // The list includes this unit's own number; acceptsDragDescription rejects that one
    // separately.
    for (int n = 0; n < numDragIds; ++n)
        acceptedDragIds.add (n);
}

FX_UnitPanelBase::~FX_UnitPanelBase()
{
    // The button belongs to the base class and outlives this part of the object, so its Value must
    // not keep the listener.
    powerButton.getToggleStateValue().removeListener (this);
}

// The power button's toggle is the only Value listened to here, so the argument is not needed.
void FX_UnitPanelBase::valueChanged (juce::Value&)
{
    onoffButtonStateChange();
}

void FX_UnitPanelBase::setTrkCtrlSeqPrm (QoParamAttacher& attacher)
{
    ctrlSeqTarget.prepareParams (unitTree, attacher, head + "0");
}

// A ValueTree is a handle to shared data: assigning the existing child makes unitTree refer to the
// rack's own node, and appending makes the rack hold this one. Either way later writes through
// unitTree reach the rack.
void FX_UnitPanelBase::adoptUnitTree (juce::ValueTree rackTree)
{
    const auto existing = rackTree.getChildWithName (head);
    if (existing.isValid())
        unitTree = existing;
    else
        rackTree.appendChild (unitTree, nullptr);
}

void FX_UnitPanelBase::bindPowerAndMinimise (QoParamAttacher& attacher)
{
    attacher.attachToButton (unitTree, head + "a0", true, powerButton, true);
    attacher.attachToButton (unitTree, head + "z0", false, minimizeButton, true);
}

// Covers a binding that leaves the toggle as it was: with neither a click nor a Value change,
// nothing else would bring the controls in line with the power.
void FX_UnitPanelBase::refreshPowerSoon()
{
    powerRefresh.start (powerRefreshDelayMs, [this] { onoffButtonStateChange(); });
}

void FX_UnitPanelBase::minimiseClicked()
{
    if (auto* view = findParentComponentOfClass<FX_MainPanel>())
    {
        // The new layout comes first, so that scrolling works with the sizes after the change.
        view->resized();
        view->bringUnitIntoView (fxId);
    }

    // A burst of clicks is saved once, after the last.
    if (auto* content = findParentComponentOfClass<FX_CenterContent>())
        content->startTimer (FX_CenterContent::saveTimer, FX_CenterContent::minimiseSaveDelayMs);
}

//==============================================================================
bool FX_UnitPanelBase::acceptsDragDescription (const juce::String& text) const
{
    // "7_panel" reads as 7 and passes on any unit but 7. A text without leading digits reads as 0
    // by the atoi rule, so this test alone does not prove that an FX unit is being dragged.
    const auto n = FxPropertyText::toInt (text);
    return text.getLastCharacters (6) == "_panel" && acceptedDragIds.contains (n) && n != fxId;
}

bool FX_UnitPanelBase::canAcceptDragSrc (const SourceDetails& details)
{
    // Unit numbers are plain texts, and the modulation units describe their drags the same way:
    // only the FX unit the text names, from this editor, may be moved here.
    const auto text = details.description.toString();
    // The cast gives null for any other kind of component and for a source that has since been
    // deleted; the null test below has to stay ahead of the fxId comparison.
    const auto* source = dynamic_cast<FX_UnitPanelBase*> (details.sourceComponent.get());
    return acceptsDragDescription (text) && source != nullptr && source->fxId == FxPropertyText::toInt (text)
        && QoGuiContext::isFromSameEditor (details, *this);
}

void FX_UnitPanelBase::unitPaelIsDropped (const SourceDetails& details)
{
    // The dragged unit's number goes first, the target's second.
    if (auto* content = findParentComponentOfClass<FX_CenterContent>())
        content->moveUnit (FxPropertyText::toInt (details.description.toString()), fxId);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> FX_UnitPanelBase::getXmlStateForSaveingPreset (const juce::String& name)
{
    return QoUnitPresetFiles::unitTreeToPreset (unitTree, name);
}

void FX_UnitPanelBase::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    QoUnitPresetFiles::loadIntoUnitTree (preset, unitTree, head, excludedPresetKeys);
}

juce::String FX_UnitPanelBase::getPresetFolderPath()
{
    if (auto* editor = QoGuiContext::findEditor (*this))
        return editor->getEditorProcessor().modPresetLocation;
    return {};
}

void FX_UnitPanelBase::openPresetFolder()
{
    QOVorbel4AudioProcessorEditor::openFolderInFileBrowser (getPresetFolderPath());
}

void FX_UnitPanelBase::setPresetFolderPath()
{
    // Starts in the parent, so that the current folder itself can be seen and picked. A File needs
    // an absolute path, so an empty or relative setting falls back to the default File.
    const auto start = juce::File::isAbsolutePath (getPresetFolderPath()) ? juce::File (getPresetFolderPath()).getParentDirectory()
                                                                           : juce::File();
    // Held as a member because a FileChooser must outlive its asynchronous dialog. The SafePointer
    // covers a panel deleted before the answer arrives.
    folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder", start, juce::String(), true);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [safe = juce::Component::SafePointer<FX_UnitPanelBase> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->presetFolderChosen (chooser.getResult());
    });
}

void FX_UnitPanelBase::presetFolderChosen (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    // A cancelled dialog returns an empty File and ends here, leaving the setting as it was.
    if (path.isEmpty())
        return;

    presetFolderPath = path;

    if (auto* editor = QoGuiContext::findEditor (*this))
    {
        auto& processor = editor->getEditorProcessor();
        processor.modPresetLocation = path;
        processor.updateAndSaveSettingFile();
    }
}

// The posted call captures the content and a copy of the number, not this panel, so it does not
// depend on the panel still existing when it runs.
void FX_UnitPanelBase::deleteThisModule()
{
    auto* content = findParentComponentOfClass<FX_CenterContent>();
    if (content == nullptr)
        return;

    // The unit menu calls this from its own callback: the panel goes once that has returned.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FX_CenterContent> (content), id = fxId]
    {
        if (safe != nullptr)
            safe->removeUnit (id);
    });
}

void FX_UnitPanelBase::setUnitIdentity (const juce::String& extension, const juce::String& title, float titleSize, float width)
{
    presetExtension = extension;
    // The head must be set before the tree, whose type it becomes. fxId indexes the table directly
    // and has to be one of its entries.
    head = paramHeads->fxPrmHeads[(size_t) fxId];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, title, sideWidgetBgColor, theme->colour[QoVorbel4_ColorTheme::unitTitleText], titleSize);
    widthFactor = width;
    updateSideWidgetBgColor();
}
