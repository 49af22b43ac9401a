/*
 * Runs the plug-in window around a main panel that is laid out at one fixed size. The window's
 * width alone decides the scale: each resize turns it into a transform for the content and a
 * stored setting, and the next editor opens from that setting. Menu choices arrive as plain
 * integer ids and are sorted by value into commands, zoom steps and preset items. Work that may
 * finish after the window has closed, such as menu results and message dismissals, goes through a
 * SafePointer.
 */
#include "gui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
const juce::Colour messageFrameColour (0xff505050);
const juce::Colour messageTextColour (0xffdddddd);
} // namespace

QOVorbel4AudioProcessorEditor::QOVorbel4AudioProcessorEditor (QOVorbel4AudioProcessor& p, juce::PluginHostType::HostType host)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p),
      attacher (ModSrcHandler::numSrcIds, &p.undoManager)
{
    baseLaf->installAsDefault();
    baseLaf->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
    baseLaf->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    baseLaf->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    baseLaf->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));

    // referTo() makes both Values share one source, so a change on either side reaches the other.
    // The indices must match the QoEditorContext getters in the header.
    sharedValues[0].referTo (p.modPolarityToggle);
    sharedValues[1].referTo (p.modAssignIndicator);
    sharedValues[2].referTo (p.modRackToggle);
    sharedValues[3].referTo (p.trkAssignIndicator);

    // Tracks count from 1 in the ids but from 0 in the array: trackIds[0] is "tsq1".
    for (int track = 1; track <= ModSrcHandler::numTracks; ++track)
        trackIds.add ("tsq" + juce::String (track));

    addAndMakeVisible (editorBg);
    editorBg.toBack();

    mainPanel = std::make_unique<Plugin_MainPanel> (p.apvts, p.filtermain, p.modmain, p.fxmain, p.trigseq, p.filterEngineData,
                                                    p.modDataHandler, p.fxDataHandler, p.gateCtrlSeqData, p.canUndo,
                                                    p.canRedo, attacher, p.maintree);
    addAndMakeVisible (*mainPanel);

    // A stored factor that is no number opens at the smallest scale.
    const auto stored = p.windowScaleFactor;
    // The NaN test is needed because jmax() compares with "less than", which is false for NaN, so
    // NaN would pass through and then be cast to int.
    const auto s = std::isnan (stored) ? PluginSettingState::minScale : juce::jmax (stored, PluginSettingState::minScale);
    // This already runs resized(), which takes the scale back from the truncated width. A stored
    // 0.83 gives 962 pixels, so about 0.8293 is what gets saved.
    setSize ((int) (s * (float) baseWidth), (int) (s * (float) baseHeight));

    // The limits bring the start size within them.
    setResizeLimits ((int) ((float) baseWidth * minScale), (int) ((float) baseHeight * minScale),
                     (int) ((float) baseWidth * maxScale), (int) ((float) baseHeight * maxScale));
    if (auto* sizeConstrainer = getConstrainer())
        sizeConstrainer->setFixedAspectRatio ((double) aspectRatio);

    // FL Studio resizes only through the corner. Last, since setting resize limits makes the
    // editor host-resizable again.
    setResizable (host != juce::PluginHostType::FruityLoops, true);
}

QOVorbel4AudioProcessorEditor::~QOVorbel4AudioProcessorEditor()
{
    // Settings are written first, while the window still has its final size. Only the width is
    // compared, since the fixed aspect ratio ties the height to it.
    auto& settings = static_cast<PluginSettingState&> (audioProcessor);
    if (getWidth() != settings.windowSize.width)
        settings.windowSize = { getWidth(), getHeight() };
    settings.windowScaleFactor = (float) juce::jmax (getWidth(), 1) / (float) baseWidth;
    settings.updateAndSaveSettingFile();

    // Panels may still use the default look-and-feel while they go.
    closeMessageWndw();
    mainPanel.reset();
}

void QOVorbel4AudioProcessorEditor::resized()
{
    // The lower bound of 50 pixels keeps the scale above zero, whatever size the window is given.
    const auto s = (float) juce::jmax (getWidth(), 50) / (float) baseWidth;
    // Equal widths give exactly equal quotients, so the file is not written again when the width
    // has stayed the same.
    if (s != audioProcessor.windowScaleFactor)
    {
        audioProcessor.windowScaleFactor = s;
        audioProcessor.updateAndSaveSettingFile();
    }

    // Laid out once at the design size and only drawn scaled.
    const auto transform = juce::AffineTransform::scale (s);
    editorBg.setBounds (0, 0, baseWidth, baseHeight);
    editorBg.setTransform (transform);
    if (mainPanel != nullptr)
    {
        mainPanel->setBounds (0, 0, baseWidth, baseHeight);
        mainPanel->setTransform (transform);
    }
}

// JUCE delivers posted command messages later on the message thread, so the panel is checked on
// arrival. Other ids are ignored.
void QOVorbel4AudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (commandId == QOVorbel4AudioProcessor::presetChangedCommand && mainPanel != nullptr)
        mainPanel->presetChanged();
    else if (commandId == QOVorbel4AudioProcessor::ctrlSeqDisplayCommand && mainPanel != nullptr)
        mainPanel->updateCtrlSeqDisp();
}

bool QOVorbel4AudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    // Every drag is accepted here; filesDropped() does the sorting and passes over other files
    // without a message.
    return true;
}

void QOVorbel4AudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Only the first file decides, and only its exact extension.
    const juce::File file (files[0]);
    // The extension includes its leading dot and the comparison is case-sensitive, so
    // presetFileExtension must be written the same way.
    if (file.getFileExtension() == presetFileExtension)
        loadPresetWithFile (file);
}

//==============================================================================
juce::PopupMenu QOVorbel4AudioProcessorEditor::makeMainMenu()
{
    juce::PopupMenu resize;
    for (int id = firstZoomCommand; id <= lastZoomCommand; ++id)
        resize.addItem (id, juce::String (50 + 10 * (id - firstZoomCommand)) + "%");

    juce::PopupMenu menu;
    menu.addItem (initAllCommand, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (setPresetFolderCommand, "Set Preset Folder Location");
    menu.addItem (openPresetFolderCommand, "Open Preset Folder");
    menu.addSeparator();
    menu.addSubMenu ("Resize", resize);
    menu.addSeparator();
    menu.addItem (resetWindowSizeCommand, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (homePageCommand, "Visit Kelvorn");
    menu.addItem (manualPageCommand, "Go to Manual Page");
    menu.addItem (bugReportCommand, "Bug Report");
    menu.addSeparator();
    menu.addItem (aboutCommand, "About");
    return menu;
}

// At the design size the menu is at least 266 pixels wide with items 26 high. With the editor as
// parent it opens inside the plug-in window, not as a desktop window of its own.
juce::PopupMenu::Options QOVorbel4AudioProcessorEditor::makeMainMenuOptions (juce::Button& menuButton)
{
    // Measured on the zoomed window, so the menu grows and shrinks with the zoom.
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (0.23f * (float) getWidth()))
        .withStandardItemHeight ((int) (0.035f * (float) getHeight()))
        .withMaximumNumColumns (16)
        .withParentComponent (this)
        .withTargetScreenArea (QoGuiContext::pointerArea())
        .withTargetComponent (&menuButton);
}

void QOVorbel4AudioProcessorEditor::openMyPluginMenu (juce::Button& menuButton)
{
    menuButton.setState (juce::Button::buttonNormal);
    // The call returns at once and the answer may come after the editor has closed. A result of 0
    // means the menu was dismissed without a choice.
    makeMainMenu().showMenuAsync (makeMainMenuOptions (menuButton),
                                  [safe = juce::Component::SafePointer<QOVorbel4AudioProcessorEditor> (this)] (int result)
    {
        if (safe != nullptr && result >= 1)
            safe->menuItemSelected (result);
    });
}

void QOVorbel4AudioProcessorEditor::openPresetMenu (juce::Button& presetNameButton)
{
    auto folder = audioProcessor.presetLocation.toString();
    auto current = audioProcessor.curPresetPath;
    presetNameButton.setState (juce::Button::buttonNormal);
    if (folder.isEmpty())
        return;

    openMyPresetMenu (getLocalBounds(), &presetNameButton, folder, current, this);
}

// The order of the tests matters: fixed commands first, then the zoom range, then any other id
// from 0 up as a preset. Preset item ids must therefore stay below 100000001, or they would be
// taken for commands. Negative ids do nothing.
void QOVorbel4AudioProcessorEditor::menuItemSelected (int commandId)
{
    switch (commandId)
    {
        case saveOverCommand:         savePreset (0); return;
        case saveAsCommand:           savePreset (1); return;
        case setPresetFolderCommand:  audioProcessor.selectPresetFolderLocation(); return;
        case openPresetFolderCommand: openPresetFolder(); return;
        case homePageCommand:         homePageLink.triggerClick(); return;
        case manualPageCommand:       manualLink.triggerClick(); return;
        case bugReportCommand:        contactLink.triggerClick(); return;
        case aboutCommand:            showAbout(); return;
        case resetWindowSizeCommand:  setBounds (getX(), getY(), baseWidth, baseHeight); return;
        case initAllCommand:
            if (mainPanel != nullptr)
                mainPanel->initall();
            audioProcessor.setPresetName ("Preset");
            return;
        default: break;
    }

    if (commandId >= firstZoomCommand && commandId <= lastZoomCommand)
        zoom (commandId);
    else if (commandId >= 0)
        loadMyPreset (commandId);
}

juce::Rectangle<int> QOVorbel4AudioProcessorEditor::zoomSize (int zoomCommand)
{
    // Ten steps past the first zoom id give 10 * 0.1 + 0.5 = 1.5, hence 1740 x 1140. zoom()
    // repeats this expression and must stay in step with it.
    const auto s = std::fma ((float) (zoomCommand - firstZoomCommand), 0.1f, 0.5f);
    return { (int) (s * (float) baseWidth), (int) (s * (float) baseHeight) };
}

void QOVorbel4AudioProcessorEditor::zoom (int zoomCommand)
{
    const auto s = std::fma ((float) (zoomCommand - firstZoomCommand), 0.1f, 0.5f);
    setBounds (zoomSize (zoomCommand).withPosition (getPosition()));

    // If the size changed, setBounds() has already run resized(), which stored the scale taken
    // from the actual width. The menu's own factor replaces it only where the two differ.
    if (audioProcessor.windowScaleFactor != s)
    {
        audioProcessor.windowScaleFactor = s;
        audioProcessor.updateAndSaveSettingFile();
    }
}

juce::StringArray QOVorbel4AudioProcessorEditor::folderOpenArguments (const juce::String& path)
{
    // The absolute-path test comes first because juce::File expects an absolute path and asserts
    // on a relative one in debug builds. It also turns away an empty setting.
    if (! juce::File::isAbsolutePath (path) || ! juce::File (path).isDirectory())
        return {};
    return { "xdg-open", juce::File (path).getFullPathName() };
}

// The result tells whether the path named a folder, not whether a browser came up. Outside Linux
// and BSD the argument list serves only as that check.
bool QOVorbel4AudioProcessorEditor::openFolderInFileBrowser (const juce::String& path)
{
    const auto arguments = folderOpenArguments (path);
    if (arguments.isEmpty())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    // The path is one argument of the program, so no shell ever reads it.
    juce::ChildProcess opener;
    // Flags of 0 capture none of the program's output. Nothing waits for it, and it runs on after
    // the ChildProcess object is gone.
    opener.start (arguments, 0);
   #else
    juce::File (path).startAsProcess();
   #endif
    return true;
}

void QOVorbel4AudioProcessorEditor::openPresetFolder()
{
    if (! openFolderInFileBrowser (audioProcessor.presetLocation.toString()))
        openPresetFolderNotFoundWndw();
}

void QOVorbel4AudioProcessorEditor::showAbout()
{
    const auto text = juce::String ("QO-Vorbel4 by Kelvorn, 2024\n \n")
                      + "VST is a trademark of Steinberg Media Technologies GmbH\n"
                      + "Audio Units is a trademark of Apple Inc";
    showMessageWindow (text, {}, 0.15f);
}

void QOVorbel4AudioProcessorEditor::showMessageWindow (const juce::String& title, const juce::String& text, float fontFactor)
{
    // The old window goes first, so at most one exists at a time.
    closeMessageWndw();
    messageWindow = std::make_unique<QoMessageWindow> (title, text, fontFactor, messageFrameColour, messageTextColour);
    // Closing deletes the message window, so it is put off until the window's own callback has
    // returned.
    messageWindow->onDismiss = [this] { juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<QOVorbel4AudioProcessorEditor> (this)]
    {
        if (safe != nullptr)
            safe->closeMessageWndw();
    }); };

    // In real window pixels, over the scaled content; the resize corner stays on top.
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (0, 0, getWidth(), getHeight());
    for (auto* child : getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            child->toFront (false);
}

void QOVorbel4AudioProcessorEditor::openPresetFolderNotFoundWndw()
{
    showMessageWindow ("Preset folder not found", {}, 0.21f);
}

void QOVorbel4AudioProcessorEditor::aboutToUndoOrRedo()
{
    // This has to happen before the step: an edit recorded after an undo would count as a new
    // action, and the UndoManager then drops its redo steps.
    if (mainPanel != nullptr)
        mainPanel->getModRack().getContent().saveNowIfScheduled();
}

void QOVorbel4AudioProcessorEditor::undoRedoStepped()
{
    // A new step restarts the wait, so steps at 0, 10 and 15 ms lead to one refresh at about 35
    // ms. The panel is looked up when the call fires, not when it is scheduled.
    undoRedoFollowUp.start (undoRedoFollowUpMs, [this]
    {
        if (mainPanel != nullptr)
            mainPanel->getModRack().getContent().undoRedoTriggered();
    });
}

void QOVorbel4AudioProcessorEditor::closeMessageWndw()
{
    // Callers need not check first: the destructor, a new message and a late dismissal may all
    // arrive with no window open.
    if (messageWindow == nullptr)
        return;

    removeChildComponent (messageWindow.get());
    messageWindow->setVisible (false);
    messageWindow->setEnabled (false);
    messageWindow.reset();
}
