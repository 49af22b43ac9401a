/*
 * Gives the modulator units their shared behaviour: identity and tree, frame buttons, reordering
 * by drag, deletion and presets. initUnitFrame makes a detached tree typed by the unit's head, and
 * adoptUnitTree later swaps it for the rack's own or appends it there, before controls are bound.
 * Moves, deletion and layout are passed to the enclosing Mod_CenterContent or Mod_MainPanel,
 * looked up when needed, so they do nothing outside a rack. The preset folder is held by the
 * processor, which makes it common to the units of one plug-in instance.
 */
#include "gui/mod/Mod_UnitPanelBase.h"

#include "gui/editor/PluginEditor.h"
#include "gui/mod/Mod_CenterContent.h"
#include "gui/mod/Mod_MainPanel.h"
#include "gui/rack/QoUnitPresetFiles.h"
#include "model/mod/ModRackOrder.h"
#include "processor/PluginProcessor.h"

Mod_UnitPanelBase::Mod_UnitPanelBase (int id, ModDataHandler& data)
    : modId (id), modDataHandler (data)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    initPowerButton (powerButton, "Power", c[T::toggleOnBg], c[T::toggleOffBg], c[T::toggleOnIcon], c[T::toggleOffIcon]);
    // The virtual call happens at click time, when the derived panel is complete, so it reaches
    // the override.
    powerButton.onClick = [this] { onoffButtonStateChange(); };

    initShowHideButton (minimizeButton, "Minimize", c[T::toggleOnBg], c[T::toggleOffBg], c[T::toggleOnIcon], c[T::toggleOffIcon]);
    minimizeButton.onClick = [this]
    {
        // Lays out the whole rack, not just this unit, because a changed width shifts the
        // neighbours.
        if (auto* frame = findParentComponentOfClass<Mod_MainPanel>())
            frame->resized();
        if (auto* content = findParentComponentOfClass<Mod_CenterContent>())
            content->scheduleSave (Mod_CenterContent::minimiseSaveDelayMs);
    };

    // Suffixes without the head, handed to the preset reader by loadUnitStateFromVt. "a0" and "z0"
    // are the power and minimise properties; derived panels append their own.
    excludedPresetKeys = { "a0", "b0", "z0", "z1" };
}

Mod_UnitPanelBase::~Mod_UnitPanelBase() = default;

void Mod_UnitPanelBase::initUnitFrame (const UnitLook& look)
{
    // Has to precede the tree, whose type is this head and is what adoptUnitTree searches for.
    prmHead = unitHead (modId);
    unitTree = juce::ValueTree (prmHead);
    presetExtension = look.presetExtension;
    hasPresetMenu = look.hasPresets;
    widthFactor = look.widthFactor;

    sideWidgetBgColor = look.colour;
    initLabel (titleLabel, look.title, look.colour, theme->colour[QoVorbel4_ColorTheme::unitTitleText], look.titleSize);
    updateSideWidgetBgColor();

    const juce::SharedResourcePointer<ModSrcHandler> sources;
    // The index is held inside the list, so a ModId past its end takes the last name.
    ddItem.identifier = sources->srcNames[juce::jlimit (0, sources->srcNames.size() - 1, modId)];
}

void Mod_UnitPanelBase::adoptUnitTree (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    undoManager = attacher.undoManager;

    // ValueTree copies share one node, so after adoption edits through unitTree are edits of the
    // rack's tree. If modTree is invalid, neither branch runs and the fresh tree stays detached.
    const auto existing = modTree.getChildWithName (prmHead);
    if (existing.isValid())
        unitTree = existing;
    else if (modTree.isValid())
        modTree.appendChild (unitTree, nullptr);
}

void Mod_UnitPanelBase::bindFrameButtons (QoParamAttacher& attacher)
{
    attacher.attachToButton (unitTree, prmHead + "a0", true, powerButton, true);
    attacher.attachToButton (unitTree, prmHead + "z0", false, minimizeButton, true);
}

void Mod_UnitPanelBase::setTrkCtrlSeqPrm (QoParamAttacher& attacher)
{
    ctrlSeqTarget.prepareParams (unitTree, attacher, prmHead + "0");
}

juce::String Mod_UnitPanelBase::unitHead (int id)
{
    const juce::SharedResourcePointer<ParamHeadHandler> heads;
    const auto headId = id == 41 ? 44 : id;
    // Limited before the cast: a negative id gets the first head, where the bare cast would turn
    // it into a huge index.
    return heads->modPrmHeads[(size_t) juce::jlimit (0, ParamHeadHandler::numModHeads - 1, headId)];
}

//==============================================================================
int Mod_UnitPanelBase::modIdOfDragDescription (const juce::String& description)
{
    if (! description.endsWith ("_panel"))
        return -1;

    // "34_panel" yields "34", then 34; a number that is no modulator unit yields -1, as does a
    // text without the ending.
    const auto n = description.initialSectionContainingOnly ("0123456789").getIntValue();
    return isModUnitId (n) ? n : -1;
}

namespace
{
/** The unit panel a drag started from, when it is a modulator unit of the same rack as target;
    an FX unit's or another editor's drag names its own units by the same kind of number. */
Mod_UnitPanelBase* sameRackSource (const juce::DragAndDropTarget::SourceDetails& details, const Mod_UnitPanelBase& target)
{
    // sourceComponent is a weak reference, so a source deleted during the drag gives nullptr here,
    // as does a component of another type.
    auto* source = dynamic_cast<Mod_UnitPanelBase*> (details.sourceComponent.get());
    if (source == nullptr || ! QoGuiContext::isFromSameEditor (details, target))
        return nullptr;

    return source->findParentComponentOfClass<Mod_CenterContent>() == target.findParentComponentOfClass<Mod_CenterContent>()
               ? source
               : nullptr;
}
} // namespace

bool Mod_UnitPanelBase::canAcceptDragSrc (const SourceDetails& details)
{
    const auto n = modIdOfDragDescription (details.description.toString());
    // The second test refuses a drop of the unit on itself.
    return n >= 0 && n != modId && sameRackSource (details, *this) != nullptr;
}

void Mod_UnitPanelBase::unitPaelIsDropped (const SourceDetails& details)
{
    auto* content = findParentComponentOfClass<Mod_CenterContent>();
    // Tests the rack again before moving, but not the number: the caller must have had the same
    // details accepted by canAcceptDragSrc.
    if (content == nullptr || sameRackSource (details, *this) == nullptr)
        return;

    content->moveUnitOnto (modIdOfDragDescription (details.description.toString()), modId);
}

void Mod_UnitPanelBase::deleteThisModule()
{
    if (auto* content = findParentComponentOfClass<Mod_CenterContent>())
        content->deleteModule (modId, true);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> Mod_UnitPanelBase::getXmlStateForSaveingPreset (const juce::String& presetName)
{
    return QoUnitPresetFiles::unitTreeToPreset (unitTree, presetName);
}

void Mod_UnitPanelBase::loadUnitStateFromVt (const juce::ValueTree& preset)
{
    QoUnitPresetFiles::loadIntoUnitTree (preset, unitTree, prmHead, excludedPresetKeys);
}

juce::String Mod_UnitPanelBase::getPresetFolderPath()
{
    // Reads the processor's location, not this panel's presetFolderPath, so a folder chosen in
    // another unit counts here too. Without an editor the path is empty.
    if (auto* editor = QoGuiContext::findEditor (*this))
        return editor->getEditorProcessor().modPresetLocation;
    return {};
}

void Mod_UnitPanelBase::openPresetFolder()
{
    QOVorbel4AudioProcessorEditor::openFolderInBrowser (getPresetFolderPath());
}

void Mod_UnitPanelBase::setPresetFolderPath()
{
    // Starts one level up, so the current folder is itself among the choices.
    const auto start = juce::File (getPresetFolderPath()).getParentDirectory();
    // Kept as a member because the chooser must live until its asynchronous answer; a second call
    // replaces the first chooser.
    fileChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder", start, juce::String(), true);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                              [safe = juce::Component::SafePointer<Mod_UnitPanelBase> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->presetFolderChosen (chooser.getResult());
    });
}

void Mod_UnitPanelBase::presetFolderChosen (const juce::File& folder)
{
    if (folder == juce::File())
        return;

    presetFolderPath = folder.getFullPathName();
    if (auto* editor = QoGuiContext::findEditor (*this))
    {
        auto& processor = editor->getEditorProcessor();
        // Set before the save, so that the settings are written with the new folder already in
        // place.
        processor.modPresetLocation = presetFolderPath;
        processor.updateAndSaveSettingFile();
    }
}
