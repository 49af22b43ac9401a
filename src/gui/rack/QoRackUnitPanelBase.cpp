/*
 * Gives every rack unit its frame: side strip, background, drag and drop, and the panel menu with
 * preset loading and saving. The background passes its mouse events to the frame, which opens the
 * menu or starts dragging the unit. Menu results arrive in panelMenuResult(); saving goes either
 * to the current preset path or through a file dialog, and both ways may stop at an overwrite
 * question answered in calloutBoxButtonIsClicked(). curPresetPath, presetPaths and
 * pendingSaveAsFile carry the state between these steps. resizedGlobalItems() must run again after
 * a change of size or minimised state.
 */
#include "gui/rack/QoRackUnitPanelBase.h"

#include "gui/rack/QoOverWritePresetWndw.h"
#include "gui/rack/QoUnitPresetFiles.h"

namespace
{
constexpr juce::uint32 separatorColour = 0xff101010;
constexpr float chromeCorner = 4.0f;

// Padded to eight digits so that the alpha part is kept: 0x00ffffff gives 00ffffff, not ffffff.
juce::String hexColour (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8);
}
} // namespace

//==============================================================================
QoUnitBgPanel::QoUnitBgPanel()
{
    for (auto& d : drawables)
        composite.addAndMakeVisible (d);
    addAndMakeVisible (composite);
    highlight.setFill (juce::Colour (0xffffffff));
    addChildComponent (highlight);
    // Neither layer takes the mouse, so clicks land on this panel, whose handlers pass them to the
    // unit frame.
    composite.setInterceptsMouseClicks (false, false);
    highlight.setInterceptsMouseClicks (false, false);
}

QoUnitBgPanel::~QoUnitBgPanel()
{
    // The drawables are members of this panel, not children for the composite to own, so they are
    // taken out before either is destroyed.
    composite.removeAllChildren();
}

void QoUnitBgPanel::setChrome (const std::array<juce::Path, 4>& paths, juce::Colour stripColour, juce::Colour bodyColour)
{
    for (size_t i = 0; i < paths.size(); ++i)
        drawables[i].setPath (paths[i]);

    // The index decides the role: 0 is the strip, 1 the body and 3 the line between them, matching
    // the order in which resizedGlobalItems() fills the paths. In a minimised unit path 1 holds
    // the border, which therefore gets the body colour.
    drawables[0].setFill (stripColour);
    drawables[1].setFill (bodyColour);
    drawables[3].setFill (juce::Colour (separatorColour));
    composite.setBounds (getLocalBounds());
    highlight.setBounds (getLocalBounds());
}

void QoUnitBgPanel::dragEnterFlag (bool)
{
    juce::Path outline;
    // Half a pixel of inset keeps the stroke, one pixel wide and centred on the outline, inside
    // the panel. The outline is rebuilt on each call, so it fits the present size.
    outline.addRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0), (float) juce::jmax (getHeight() - 1, 0), 2.0f);
    juce::Path stroke;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke, outline);
    highlight.setPath (stroke);
    highlight.setVisible (true);
}

void QoUnitBgPanel::hideHighlight()
{
    highlight.setVisible (false);
}

// The event is passed on unconverted: its position still refers to this panel, which is why
// isRackDragStart() translates it.
void QoUnitBgPanel::mouseDown (const juce::MouseEvent& e)
{
    if (auto* frame = findParentComponentOfClass<QoRackUnitPanelBase>())
        frame->mouseDown (e);
}

void QoUnitBgPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* frame = findParentComponentOfClass<QoRackUnitPanelBase>())
        frame->mouseDrag (e);
}

//==============================================================================
QoRackUnitPanelBase::QoRackUnitPanelBase()
    : sideWidgetBgColor (theme->colour[QoVorbel4_ColorTheme::unitStrip]),
      unitBodyColor (theme->colour[QoVorbel4_ColorTheme::knobBg]),
      ddItem ({}, juce::Colour (0xffb0b0b0), theme->colour[QoVorbel4_ColorTheme::unitStrip])
{
    popupMenuLaf->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
    popupMenuLaf->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    popupMenuLaf->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));
    popupMenuLaf->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));

    addAndMakeVisible (unitBgPanel);
    addAndMakeVisible (ctrlSeqTarget);
    addAndMakeVisible (ddItem);
    // Keeps the background behind the controls; in front it would cover them and take their
    // clicks.
    unitBgPanel.toBack();
}

QoRackUnitPanelBase::~QoRackUnitPanelBase()
{
    titleLabel.setLookAndFeel (nullptr);
    powerButton.setLookAndFeel (nullptr);
    minimizeButton.setLookAndFeel (nullptr);
}

void QoRackUnitPanelBase::initLabel (juce::Label& label, juce::String text, juce::Colour background,
                                     juce::Colour textColour, float fontSize)
{
    addAndMakeVisible (label);
    label.setLookAndFeel (verticalLabelLaf);
    label.setText (text, juce::dontSendNotification);
    label.getProperties().set ("fontsize", (double) fontSize);
    label.getProperties().set ("bgcolor", hexColour (background));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, textColour);
    // Lets clicks on the label fall through to the unit, so the menu and the rack drag also work
    // on top of it.
    label.setInterceptsMouseClicks (false, false);
}

// c1 and c2 are the fills for on and off, c3 and c4 the text colours for on and off.
void QoRackUnitPanelBase::initPowerButton (juce::TextButton& b, juce::String text, juce::Colour c1, juce::Colour c2,
                                           juce::Colour c3, juce::Colour c4)
{
    addAndMakeVisible (b);
    b.setButtonText (text);
    b.getProperties().set ("svgname", "power");
    b.getProperties().set ("scale", (double) 0.85f);
    b.setLookAndFeel (svgButtonLaf);
    b.setClickingTogglesState (true);
    b.setTooltip ("Unit on/off");
    b.setColour (juce::TextButton::buttonOnColourId, c1);
    b.setColour (juce::TextButton::buttonColourId, c2);
    b.setColour (juce::TextButton::textColourOnId, c3);
    b.setColour (juce::TextButton::textColourOffId, c4);
}

void QoRackUnitPanelBase::initShowHideButton (juce::TextButton& b, juce::String text, juce::Colour c1, juce::Colour c2,
                                              juce::Colour c3, juce::Colour c4)
{
    // Takes over the whole power button set-up, then replaces icon, scale and tooltip; the order
    // matters because both write the same properties.
    initPowerButton (b, text, c1, c2, c3, c4);
    b.getProperties().set ("svgname", "minimize");
    b.getProperties().set ("scale", (double) 0.9f);
    b.setTooltip ("Minimize this panel");
}

// Recolours the controls on the strip only. The strip itself takes the new colour at the next
// resizedGlobalItems(), which hands it to setChrome().
void QoRackUnitPanelBase::updateSideWidgetBgColor()
{
    titleLabel.getProperties().set ("bgcolor", hexColour (sideWidgetBgColor));
    titleLabel.setColour (juce::Label::backgroundColourId, sideWidgetBgColor);
    for (auto* b : { &powerButton, &minimizeButton })
    {
        b->setColour (juce::TextButton::buttonOnColourId, sideWidgetBgColor);
        b->setColour (juce::TextButton::buttonColourId, sideWidgetBgColor);
    }
    ddItem.bgColour = sideWidgetBgColor;
    ddItem.repaint();
}

void QoRackUnitPanelBase::resizedGlobalItems()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    unitBgPanel.setBounds (getLocalBounds());

    // The path calls below append, so without clearing, the shapes of earlier sizes would pile up.
    for (auto& p : chromePaths)
        p.clear();

    if (! minimizeButton.getToggleState())
    {
        // The strip width follows the height, cut to whole pixels and never wider than the unit.
        // The strip rounds only its left corners and the body only its right ones, so they meet in
        // a straight edge.
        const float sW = juce::jmin (W, (float) (int) (sideWidthFactor * H));
        sideStripBounds = { 0.0f, 0.0f, sW, H };
        chromePaths[0].addRoundedRectangle (0.0f, 0.0f, sW, H, chromeCorner, chromeCorner, true, false, true, false);
        chromePaths[3].addRectangle (sW, 0.0f, 0.5f, H);
        chromePaths[1].addRoundedRectangle (sW, 0.0f, W - sW, H, chromeCorner, chromeCorner, false, true, false, true);
        // Set only for an open unit; while minimised, contentBounds keeps its last value.
        contentBounds = juce::Rectangle<float> (sW, 0.0f, W - sW, H).toNearestInt();
    }
    else
    {
        // Minimised, the strip covers the whole unit, and path 1 becomes a thin border around it
        // instead of a body.
        sideStripBounds = { 0.0f, 0.0f, W, H };
        chromePaths[0].addRoundedRectangle (0.0f, 0.0f, W, H, chromeCorner);
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (chromePaths[1], chromePaths[0]);
    }

    unitBgPanel.setChrome (chromePaths, sideWidgetBgColor, unitBodyColor);

    const int h = getHeight();
    const int Ws = juce::roundToInt (sideStripBounds.getWidth());
    // Worked example for a strip of 30 x 300: m is 1, s 28, t 6, g1 10 and g2 9. The power button
    // then starts at y = 6, the minimise button at 44, ddItem at 229 and ctrlSeqTarget at 266.
    const int m = juce::jmin ((int) (0.1 * Ws), 1);
    const int s = juce::jmax (Ws - 2 * m, 0);
    const int t = (int) (0.023 * h);
    const int g1 = juce::jmax ((int) (0.035 * h), 2);
    const int g2 = juce::jmax ((int) (0.03 * h), 2);

    powerButton.setBounds (m, t, s, s);
    minimizeButton.setBounds (m, t + s + g1, s, s);
    ddItem.setBounds (m, h - t - 2 * s - g2, s, s);
    ctrlSeqTarget.setBounds (m, h - t - s, s, s);

    const int d = (int) (0.2 * s);
    const int top = t + 2 * s + g1 + d;
    // The title fills the space between the buttons and the lower items, less a fifth of s at each
    // end. In the example it runs from 77 to 224, or down to 261 when ddItem is hidden. If the
    // unit is too low for that, the height becomes 0.
    const int bottom = (ddItemHidden ? h - t - s : h - t - 2 * s - g2) - d;
    titleLabel.setBounds (m, juce::jmin (top, bottom), s, juce::jmax (bottom - top, 0));
}

// Copies values property by property instead of replacing the tree, so dst keeps its identity and
// its listeners. Properties that dst lacks are skipped, child trees are left alone, and each
// change goes through the undo manager.
void QoRackUnitPanelBase::syncValueTreeNotifyListeners (const juce::ValueTree& src, juce::ValueTree& dst)
{
    for (int i = 0; i < src.getNumProperties(); ++i)
    {
        const auto name = src.getPropertyName (i);
        if (dst.hasProperty (name))
            dst.setProperty (name, src[name], undoManager);
    }
}

//==============================================================================
bool QoRackUnitPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    return canAcceptDragSrc (details);
}

void QoRackUnitPanelBase::itemDragEnter (const SourceDetails&)
{
    isDragOver = true;
    unitBgPanel.dragEnterFlag (true);
}

void QoRackUnitPanelBase::itemDragExit (const SourceDetails&)
{
    isDragOver = false;
    unitBgPanel.hideHighlight();
}

void QoRackUnitPanelBase::itemDropped (const SourceDetails& details)
{
    // A drop is not followed by itemDragExit(), so the flag and the highlight have to be cleared
    // here as well, before the drop is handled.
    isDragOver = false;
    unitBgPanel.hideHighlight();
    unitPaelIsDropped (details);
}

void QoRackUnitPanelBase::mouseDown (const juce::MouseEvent& e)
{
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    if (mods.isCtrlDown() || mods.isRightButtonDown())
        openPanelMenu (&titleLabel, e);
}

// Accepts a drag only after the button has been held for dragDelayMs, and only on the strip above
// the lower items. The bottom square of the strip is cut off, and the title's lower edge limits
// the height further: with a 30 x 300 strip and a title ending at 224, y must be below 224, not
// just below 270.
bool QoRackUnitPanelBase::isRackDragStart (const juce::MouseEvent& e) const
{
    const auto local = getLocalPoint (e.eventComponent, e.position);
    const auto strip = sideStripBounds.withHeight (juce::jmax (sideStripBounds.getHeight() - sideStripBounds.getWidth(), 0.0f));
    const bool inStrip = local.x >= strip.getX() && local.x < strip.getRight()
                      && local.y >= strip.getY() && local.y < strip.getBottom();

    return local.y < (float) titleLabel.getBottom() && e.getLengthOfMousePress() >= dragDelayMs && inStrip;
}

void QoRackUnitPanelBase::mouseDrag (const juce::MouseEvent& e)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Drag events keep arriving during a running drag, so the last test stops a second one from
    // being started.
    if (container != nullptr && isRackDragStart (e) && ! container->isDragAndDropActive())
    {
        const int W = getWidth(), H = getHeight();
        // The drag picture is a faded snapshot at 80 percent, at least one pixel each way. For a
        // unit of 200 x 300 it measures 160 x 240 and is placed 40 to the left of the mouse and
        // 150 above it.
        auto image = createComponentSnapshot (getLocalBounds())
                         .rescaled (juce::jmax ((int) (0.8 * W), 1), juce::jmax ((int) (0.8 * H), 1));
        image.multiplyAllAlphas (0.68f);
        const juce::Point<int> offset (-(int) (0.2 * W), -(int) (0.5 * H));
        container->startDragging (getDragSrcIdStr() + "_panel", this, juce::ScaledImage (image), true, &offset);
    }

    // Repeats drag events every 2 ms while the button is down; otherwise the hold time could not
    // run out under a mouse that has stopped moving.
    beginDragAutoRepeat (2);
}

//==============================================================================
void QoRackUnitPanelBase::openPanelMenu (juce::Component* target, const juce::MouseEvent& e)
{
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr || target == nullptr)
        return;

    auto& ed = editor->getEditorComponent();
    const int W = ed.getWidth(), H = ed.getHeight();
    if (W <= 0 || H <= 0)
        return;

    const auto at = e.getScreenPosition();
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (0.06 * W))
                             .withStandardItemHeight ((int) (0.033 * H))
                             .withMaximumNumColumns (16)
                             .withParentComponent (&ed)
                             .withTargetScreenArea ({ at.x, at.y, 0, 0 })
                             .withTargetComponent (target);

    // The unit may be deleted while its menu is open; the safe pointer then drops the result.
    getMyPanelMenu (true).showMenuAsync (options, [safe = juce::Component::SafePointer<QoRackUnitPanelBase> (this)] (int id)
    {
        if (safe != nullptr)
            safe->panelMenuResult (id);
    });
}

juce::PopupMenu QoRackUnitPanelBase::getMyPanelMenu (bool)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupMenuLaf);

    if (hasPresetMenu)
    {
        // The folder is asked for again each time the menu is built. The same presetPaths list
        // later translates a chosen menu id back into a file, so it must not be reordered in
        // between.
        presetFolderPath = getPresetFolderPath();
        menu.addSubMenu ("Preset", QoUnitPresetFiles::buildPresetMenu (presetFolderPath, presetExtension, curPresetPath, presetPaths));
        menu.addSeparator();
        menu.addItem (saveId, "Save");
        menu.addItem (saveAsId, "Save as");
        menu.addSeparator();
        menu.addItem (openFolderId, "Open Preset Folder");
        menu.addItem (setFolderId, "Set Preset Folder");
    }

    menu.addSeparator();
    menu.addItem (initializeId, "Initialize");

    if (! notDeletable)
    {
        menu.addSeparator();
        menu.addItem (deleteId, "Delete This Module");
    }
    return menu;
}

void QoRackUnitPanelBase::panelMenuResult (int id)
{
    switch (id)
    {
        case saveId:
            // Overwriting is offered only if the current preset is in the list, compared
            // case-sensitively; otherwise saving needs a new name. The empty file tells the
            // question that it concerns the current preset, not a target from the dialog.
            if (presetPaths.contains (curPresetPath, false) && curPresetPath.isNotEmpty())
                showOverwriteQuestion ({});
            else
                openSaveAsDialog();
            return;
        case saveAsId:     openSaveAsDialog(); return;
        case openFolderId: openPresetFolder(); return;
        case setFolderId:  setPresetFolderPath(); return;
        case initializeId: initialize(); return;
        case deleteId:     deleteThisModule(); return;
        default: break;
    }

    // Preset items are numbered from firstPresetId, so firstPresetId + 2 loads presetPaths[2]. Ids
    // outside the list are ignored.
    const int k = id - QoUnitPresetFiles::firstPresetId;
    if (k >= 0 && k < presetPaths.size())
    {
        presetLoadHandler (k);
        localPresetIsChanged();
    }
}

void QoRackUnitPanelBase::calloutBoxButtonIsClicked (int index)
{
    // Takes the pending target and clears it in one step, so that an answer can use it only once.
    // With a target, index 0 finishes an interrupted "Save as"; without one it overwrites the
    // current preset. Index 1 opens the file dialog in either case.
    const auto saveAsTarget = std::exchange (pendingSaveAsFile, juce::File());

    if (index == 0 && saveAsTarget != juce::File())
        saveAsChosen (saveAsTarget, true);
    else if (index == 0)
        savePreset (saveId);
    else if (index == 1)
        savePreset (saveAsId);
}

void QoRackUnitPanelBase::savePreset (int mode)
{
    presetFolderPath = getPresetFolderPath();

    // Only a plain save with a known path goes on from here; everything else needs a name from the
    // dialog.
    if (mode != saveId || curPresetPath.isEmpty())
    {
        openSaveAsDialog();
        return;
    }

    const juce::File file (curPresetPath);
    // A file that no longer exists and a folder without write access end in the same message, and
    // nothing is written.
    if (! file.existsAsFile() || ! file.getParentDirectory().hasWriteAccess())
    {
        if (auto* editor = QoGuiContext::findEditor (*this))
            editor->showPermissionDeniedMessage();
        return;
    }

    auto xml = getXmlStateForSaveingPreset (file.getFileNameWithoutExtension());
    if (xml == nullptr || ! QoUnitPresetFiles::writeAtomically (*xml, file))
        reportSaveFailure (file);
}

void QoRackUnitPanelBase::openSaveAsDialog()
{
    presetFolderPath = getPresetFolderPath();
    // The path is tested as text first, because juce::File expects an absolute path. Without an
    // existing folder no dialog opens.
    if (! juce::File::isAbsolutePath (presetFolderPath) || ! juce::File (presetFolderPath).isDirectory())
        return;

    // The chooser is a member because the dialog runs asynchronously and the chooser must stay
    // alive until it has answered.
    presetChooser = std::make_unique<juce::FileChooser> ("save preset as...", juce::File (presetFolderPath), "*" + presetExtension);
    presetChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::warnAboutOverwriting,
                                [safe = juce::Component::SafePointer<QoRackUnitPanelBase> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->saveAsChosen (chooser.getResult());
    });
}

// Completes a "Save as", first from the dialog and, if a question was needed, a second time from
// calloutBoxButtonIsClicked() with overwriteConfirmed set. The result tells how far it got; an
// empty file means the dialog was cancelled.
QoRackUnitPanelBase::SaveAsResult QoRackUnitPanelBase::saveAsChosen (const juce::File& chosen, bool overwriteConfirmed)
{
    if (chosen == juce::File())
        return SaveAsResult::nothing;

    auto* editor = QoGuiContext::findEditor (*this);
    if (! chosen.getParentDirectory().hasWriteAccess())
    {
        if (editor != nullptr)
            editor->showPermissionDeniedMessage();
        return SaveAsResult::permissionDenied;
    }

    const auto file = QoUnitPresetFiles::withPresetExtension (chosen, presetExtension);

    // The dialog asked about the name it returned; a name that only exists once the extension
    // is appended has not been asked about yet.
    if (file != chosen && file.exists() && ! overwriteConfirmed)
    {
        showOverwriteQuestion (file);
        return SaveAsResult::askOverwrite;
    }

    auto xml = getXmlStateForSaveingPreset (file.getFileNameWithoutExtension());
    // The order matters: a folder of that name is refused first, and the null test must come
    // before the dereference in the write call.
    if (file.isDirectory() || xml == nullptr || ! QoUnitPresetFiles::writeAtomically (*xml, file))
    {
        reportSaveFailure (file);
        return SaveAsResult::writeFailed;
    }
    return SaveAsResult::written;
}

void QoRackUnitPanelBase::reportSaveFailure (const juce::File& file)
{
    if (auto* editor = QoGuiContext::findEditor (*this))
        editor->showMessageWndw ("The preset could not be saved.", file.getFullPathName());
}

void QoRackUnitPanelBase::showOverwriteQuestion (const juce::File& saveAsTarget)
{
    auto* editor = QoGuiContext::findEditor (*this);
    if (editor == nullptr)
        return;

    // Stored on every question, even when empty, so that a target left over from a box closed
    // without an answer cannot be taken for this one.
    pendingSaveAsFile = saveAsTarget;

    auto& ed = editor->getEditorComponent();
    auto window = std::make_unique<QoOverWritePresetWndw> (*this, "Overwrite existing file?", juce::Colour (0xff303030),
                                                           juce::Colour (0xffdddddd), juce::Colour (0xff303030),
                                                           juce::Colour (0xffdddddd), juce::Colour (0xffdddddd),
                                                           juce::Colour (0xff303030));
    window->setSize ((int) (0.19 * ed.getWidth()), (int) (0.16 * ed.getHeight()));

    // The call-out box takes ownership of the window. The title's bounds are converted to the
    // editor's coordinates because the editor is the box's parent.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), ed.getLocalArea (this, titleLabel.getBounds()), &ed);
    box.setColour (0x1000af0, juce::Colour (0xff303030));
    box.setColour (0x1000af1, juce::Colour (0xffaaaaaa));
}

// The base has no state to offer; with null, savePreset() and saveAsChosen() write nothing and
// report a failed save.
std::unique_ptr<juce::XmlElement> QoRackUnitPanelBase::getXmlStateForSaveingPreset (const juce::String&)
{
    return nullptr;
}

void QoRackUnitPanelBase::presetLoadHandler (int k)
{
    if (k < 0 || k >= presetPaths.size())
        return;

    const juce::File file (presetPaths[k]);
    if (! file.existsAsFile())
        return;

    // The path becomes the current one before the state is loaded, so it is already in place when
    // loadUnitStateFromVt() runs. A file that yields no valid tree leaves the unit's state as it
    // was.
    curPresetPath = presetPaths[k];
    const auto preset = QoUnitPresetFiles::readPreset (file);
    if (preset.isValid())
        loadUnitStateFromVt (preset);
}
