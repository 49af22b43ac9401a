/*
 * Lays out the editor's sections, draws the plates behind them and manages the windows that can
 * cover the upper row. resized() divides the panel and stores the areas as members; updateBgPath()
 * turns those areas into vector layers, and openEditorWindow() places a window on the stored area,
 * so layout has to come first. The slots in editorWindows decide which background is drawn and
 * whether the filter section shows. Preset loads, resets and step randomising are passed on to the
 * racks, the sequencer and the state trees.
 */
#include "gui/editor/Plugin_MainPanel.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/filter/FilterSectionInit.h"
#include "gui/widgets/Mslider.h"
#include "gui/widgets/StepConnectButtonPanel.h"
#include "gui/widgets/StepShapeButton.h"

namespace
{
const juce::Colour outlineColour (0xff121212);
const juce::Colour dividerColour (0x8c121212);
const juce::Colour headerTextColour (0xffc0c0c0);

int trunc (float x) { return (int) x; }

/** A float plate as a component's bounds: rounded to whole pixels, then shrunk on every side. */
juce::Rectangle<int> boundsInside (juce::Rectangle<float> plate, int shrink)
{
    return plate.toNearestInt().reduced (shrink);
}

juce::Path roundedRect (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

// Turns a half-pixel stroke into a shape of its own, because setLayer() gives a layer a fill and
// no stroke.
juce::Path outlineOf (const juce::Path& shape)
{
    juce::Path outline;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, shape);
    return outline;
}

/** The top nine percent of an inner plate, rounded on its two top corners only. */
juce::Path headerStrip (juce::Rectangle<float> inner)
{
    juce::Path p;
    p.addRoundedRectangle (inner.getX(), inner.getY(), inner.getWidth(), 0.09f * inner.getHeight(), 4.0f, 4.0f,
                           true, true, false, false);
    return p;
}

void addFittedLine (juce::GlyphArrangement& glyphs, const juce::String& typeface, float height, const juce::String& text,
                    juce::Rectangle<int> box, juce::Justification justification)
{
    auto font = juce::Font (typeface, 10.0f, juce::Font::bold).withHeight (height);
    glyphs.addFittedText (font, text, (float) box.getX(), (float) box.getY(), (float) box.getWidth(),
                          (float) box.getHeight(), justification, 1, 0.8f);
}
} // namespace

Plugin_MainPanel::Plugin_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterMainTree,
                                    juce::ValueTree modTree, juce::ValueTree fxTree, juce::ValueTree trigSeqTree,
                                    FilterEngineData& filterData, ModDataHandler& modData, FxDataHandler& fxData,
                                    GateCtrlSeqData& ctrlSeqData, juce::Value canUndo, juce::Value canRedo,
                                    QoParamAttacher& attacherToUse, juce::ValueTree mainTree)
    : attacher (attacherToUse),
      bgComp (theme->colour[0]),
      filterPanel (apvts, filterMainTree, attacher, filterData),
      modRack (apvts, modTree, modData, attacher),
      fxRack (apvts, fxTree, fxData, attacher),
      masterPanel (apvts, mainTree, attacher),
      ctrlSeqPanel (apvts, attacher, trigSeqTree, ctrlSeqData),
      menuPanel (filterMainTree, canUndo, canRedo, attacher),
      gestureTransactions (*this, attacher.undoManager)
{
    stepRandom.setSeedRandomly();
    addAndMakeVisible (bgDrawable);
    bgDrawable.toBack();
    addAndMakeVisible (titlePath);
    titlePath.setFill (headerTextColour);
    addAndMakeVisible (bgComp);
    for (auto* section : std::initializer_list<juce::Component*> { &filterPanel, &modRack, &fxRack, &masterPanel,
                                                                    &ctrlSeqPanel, &tooltipPanel, &menuPanel })
        addAndMakeVisible (section);
    // Sent back after bgDrawable, so it ends up lowest: bgComp, then the plates, then the title
    // and the sections.
    bgComp.toBack();
}

Plugin_MainPanel::~Plugin_MainPanel()
{
    // A DrawableComposite deletes the children it still holds, and these layers are members of
    // bgPaths, so they must be detached before bgDrawable is destroyed. Counting down keeps the
    // remaining indices valid.
    for (int i = bgDrawable.getNumChildComponents(); --i >= 0;)
        bgDrawable.removeChildComponent (i);

    for (auto& window : editorWindows)
        if (window != nullptr)
        {
            removeChildComponent (window.get());
            window.reset();
        }
}

void Plugin_MainPanel::resized()
{
    bgComp.setBounds (getLocalBounds());
    auto area = getLocalBounds().reduced (1);

    // Header: title, top bar and maker name.
    auto header = area.removeFromTop (trunc (0.0415f * (float) area.getHeight()));
    header.removeFromTop (1);
    const auto hh = header.getHeight();
    header = header.reduced (juce::jmax (trunc (0.2f * (float) hh), 1) + 2, 0);
    const auto boxWidth = trunc (0.15f * (float) header.getWidth());
    const auto titleBox = header.removeFromLeft (boxWidth);
    const auto makerBox = header.removeFromRight (boxWidth);
    menuPanel.setBounds (header.reduced (trunc (0.14f * (float) header.getWidth()), 0));
    layOutHeaderTexts (titleBox, makerBox, hh);

    tooltipPanel.setBounds (area.removeFromBottom (trunc (0.033f * (float) area.getHeight())));

    // Three rows: the sections, the modulation rack, the FX rack.
    auto upperSlot = area.removeFromTop (trunc (0.47f * (float) area.getHeight()));
    area.removeFromTop (juce::jlimit (1, 8, trunc (0.01f * (float) area.getHeight())));
    const auto modSlot = area.removeFromTop (trunc (0.5f * (float) area.getHeight()));
    const auto fxSlot = area;

    // One spacing drives both gaps: p in whole pixels for the slots, sectionPad unrounded for the
    // plates. A modulation slot 185 high gives 3.66, so p is 3 and sectionPad 3.66. The limits
    // keep the gaps visible in a small panel and moderate in a large one.
    const auto spacing = 0.02f * (float) (modSlot.getHeight() - 2);
    const auto p = juce::jlimit (2, 12, trunc (spacing));
    sectionPad = juce::jlimit (2.0f, 10.0f, spacing);

    auto row = upperSlot.reduced (1);
    row.removeFromBottom (juce::jlimit (1, 8, trunc (0.009f * (float) row.getHeight())));
    row.removeFromTop (p);
    row.removeFromBottom (p);
    const auto masterSlot = row.removeFromRight (trunc (0.082f * (float) row.getWidth()));
    row.removeFromRight (p / 2);
    const auto ctrlSeqSlot = row.removeFromRight (trunc (0.194f * (float) row.getWidth()));
    row.removeFromRight (p / 2);
    const auto filterSlot = row;

    // The float areas are kept for the drawn plates, while the panels sit one pixel inside them so
    // that the plate's edge shows.
    masterArea = masterSlot.toFloat().reduced (sectionPad, 0.0f);
    ctrlSeqArea = ctrlSeqSlot.toFloat().reduced (sectionPad, 0.0f);
    filterArea = filterSlot.toFloat().reduced (sectionPad, 0.0f);
    masterPanel.setBounds (boundsInside (masterArea, 1));
    ctrlSeqPanel.setBounds (boundsInside (ctrlSeqArea, 1));
    filterPanel.setBounds (boundsInside (filterArea, 1));

    // The added pixel makes up for the shrink of the master panel, so the single plate reaches
    // past it. Windows use whole-pixel panel bounds instead, from the filter's left edge to the
    // master's right.
    const auto masterRight = masterPanel.getRight();
    upperRowArea = juce::Rectangle<float>::leftTopRightBottom (filterArea.getX(), filterArea.getY(),
                                                               (float) masterRight + 1.0f, filterArea.getBottom());
    advPanelArea = filterPanel.getBounds().withRight (masterRight);
    for (auto& window : editorWindows)
        if (window != nullptr)
            window->setBounds (advPanelArea);

    auto modPlate = modSlot.reduced (1);
    modPlate.removeFromTop (1);
    modPlate.removeFromBottom (p);
    modRackArea = modPlate.toFloat().reduced (sectionPad, 0.0f);
    fxRackArea = fxSlot.reduced (1, 2).toFloat().reduced (sectionPad, 0.0f);
    modRack.setBounds (boundsInside (modRackArea, 2));
    fxRack.setBounds (boundsInside (fxRackArea, 2));

    updateBgPath();
}

// Splits the title box 60 to 40 between name and version. With hh at 30 the name gets 18 pixels
// and a font of 14.4, the version 12 and a font of 10.2, and the maker's line starts 9 pixels down
// with a font height of 13.
void Plugin_MainPanel::layOutHeaderTexts (juce::Rectangle<int> titleBox, juce::Rectangle<int> makerBox, int hh)
{
    const auto titleHeight = 0.6f * (float) hh;
    auto versionBox = titleBox;
    const auto nameBox = versionBox.removeFromTop ((int) titleHeight);
    const auto t = trunc (0.3f * (float) hh);
    const auto version = juce::String ("v") + juce::String (QO_VERSION_MAJOR) + "." + juce::String (QO_VERSION_MINOR)
                         + "." + juce::String (QO_VERSION_PATCH);

    juce::GlyphArrangement glyphs;
    addFittedLine (glyphs, "SemiBold", 0.8f * titleHeight, "QO-VORBEL4", nameBox, juce::Justification::centredLeft);
    addFittedLine (glyphs, "Regular", 0.85f * ((float) hh - titleHeight), version, versionBox,
                   juce::Justification::centredLeft);
    addFittedLine (glyphs, "Medium", (float) trunc (0.63f * (float) (hh - t)), "KELVORN", makerBox.withTrimmedTop (t),
                   juce::Justification::centredRight);

    juce::Path outlines;
    glyphs.createPath (outlines);
    titlePath.setPath (outlines);
}

void Plugin_MainPanel::setLayer (int layer, const juce::Path& path, juce::Colour fill)
{
    // Layers count from 1, so layer 5 is bgPaths[4].
    auto& drawable = bgPaths[(size_t) (layer - 1)];
    drawable.setPath (path);
    drawable.setFill (fill);
}

void Plugin_MainPanel::updateBgPath()
{
    const auto& colours = theme->colour;
    // Taken from the filter's height for all three plates, so their frames are equally thick.
    const auto m = 0.007f * filterArea.getHeight();
    const auto inner = [m] (juce::Rectangle<float> plate) { return plate.reduced (m); };

    if (hasOpenEditorWindow())
    {
        const auto plate = roundedRect (upperRowArea, 1.0f);
        setLayer (5, plate, colours[1]);
        setLayer (6, outlineOf (plate), outlineColour);
        for (const auto layer : { 7, 8, 10, 11 })
            setLayer (layer, {}, {});
    }
    else
    {
        const auto filterInner = inner (filterArea);
        const auto ctrlSeqInner = inner (ctrlSeqArea);
        const auto masterInner = inner (masterArea);

        setLayer (5, roundedRect (filterArea, 4.0f), colours[1]);
        setLayer (6, roundedRect (filterInner, 4.0f), colours[5]);
        setLayer (7, roundedRect (ctrlSeqArea, 4.0f), colours[1]);
        setLayer (8, roundedRect (ctrlSeqInner, 4.0f), colours[5]);

        juce::Path dividers;
        const auto [x, y, w, h] = std::make_tuple (filterInner.getX(), filterInner.getY(), filterInner.getWidth(),
                                                   filterInner.getHeight());
        // A line across at 13.5 percent of the height, then one at 88.5 percent of the width,
        // running from there to the bottom edge (0.135 + 0.865 = 1).
        dividers.addRectangle (x, y + 0.135f * h, w, 1.0f);
        dividers.addRectangle (x + 0.885f * w, y + 0.135f * h, 1.0f, 0.865f * h);
        setLayer (9, dividers, dividerColour);

        setLayer (10, roundedRect (masterArea, 4.0f), colours[1]);
        setLayer (11, roundedRect (masterInner, 4.0f), colours[5]);
        setLayer (12, headerStrip (ctrlSeqInner), colours[5].brighter (0.2f));
        setLayer (13, headerStrip (masterInner), colours[5].brighter (0.2f));

        // k is a margin of 2 percent of the height. For an inner height of 300 it is 6 and h2 is
        // 288, so the well starts about 87 below the plate's top and is about 154 high. jmax keeps
        // the width from going negative on a narrow plate.
        const auto k = 0.02f * ctrlSeqInner.getHeight();
        const auto h2 = ctrlSeqInner.getHeight() - 2.0f * k;
        const juce::Rectangle<float> well (ctrlSeqInner.getX() + k, ctrlSeqInner.getY() + k + 0.282f * h2,
                                           juce::jmax (ctrlSeqInner.getWidth() - 2.0f * k, 0.0f), 0.535f * h2);
        setLayer (14, roundedRect (well, 3.0f), colours[7]);
    }

    const auto modPlate = roundedRect (modRackArea, 1.0f);
    const auto fxPlate = roundedRect (fxRackArea, 1.0f);
    setLayer (1, modPlate, colours[1]);
    setLayer (2, outlineOf (modPlate), outlineColour);
    setLayer (3, fxPlate, colours[1]);
    setLayer (4, outlineOf (fxPlate), outlineColour);

    // The layers are taken out and added again in array order, so a higher layer number is drawn
    // over a lower one.
    for (int i = bgDrawable.getNumChildComponents(); --i >= 0;)
        bgDrawable.removeChildComponent (i);
    for (auto& layer : bgPaths)
        bgDrawable.addAndMakeVisible (layer);
}

bool Plugin_MainPanel::hasOpenEditorWindow() const
{
    return std::any_of (editorWindows.begin(), editorWindows.end(), [] (const auto& w) { return w != nullptr; });
}

void Plugin_MainPanel::openEditorWindow (EditorWindowSlot slot, std::unique_ptr<juce::Component> window)
{
    // An occupied slot is emptied first. When window is null the method stops after that, with the
    // view already put right by closeEditorWindow().
    closeEditorWindow (slot);
    auto& held = editorWindows[(size_t) slot];
    // The slot is filled before updateBgPath() runs, since that call picks its view from the
    // slots.
    held = std::move (window);
    if (held == nullptr)
        return;

    addAndMakeVisible (*held);
    filterPanel.setVisible (false);
    updateBgPath();
    held->setBounds (advPanelArea);
}

void Plugin_MainPanel::closeEditorWindow (EditorWindowSlot slot)
{
    auto& held = editorWindows[(size_t) slot];
    if (held != nullptr)
    {
        removeChildComponent (held.get());
        held.reset();
    }
    // Runs after the slot is emptied, because this call and the next both depend on whether a
    // window is still open.
    updateBgPath();
    filterPanel.setVisible (! hasOpenEditorWindow());
}

void Plugin_MainPanel::presetChanged()
{
    closeEditorWindow (shaperWindow);
    closeEditorWindow (stepSeqWindow);

    // Modules are restored before the power check, so the check meets the loaded units.
    modRack.getContent().recallModuleState();
    modRack.getContent().checkRackPwrState();
    fxRack.getContent().recallModuleState();
    fxRack.getContent().checkRackPwrState();

    // Cancelled with the panel, so an editor closed within the delay is left alone.
    ctrlSeqRefreshCall.start (ctrlSeqRefreshDelayMs, [this] { refreshCtrlSeq(); });
    // Reads the FX rack's power, so it must follow that rack's check above.
    enableFilterByFxRackPower();
}

void Plugin_MainPanel::updateCtrlSeqDisp()
{
    refreshCtrlSeq();
    enableFilterByFxRackPower();
}

void Plugin_MainPanel::enableFilterByFxRackPower()
{
    filterPanel.setEnabled (fxRack.isRackOn());
}

void Plugin_MainPanel::refreshCtrlSeq()
{
    ctrlSeqPanel.presetChanged();
    ctrlSeqPatternChanged();
}

void Plugin_MainPanel::ctrlSeqPatternChanged()
{
    ctrlSeqPanel.getPreview().updateGridPath();
    // A closed slot gives a null pointer here, which the cast passes on, so the preview alone is
    // refreshed.
    if (auto* window = dynamic_cast<TrigSeqAdvPanel*> (getEditorWindow (trigSeqWindow)))
    {
        window->getGridPanel().loadGridStateFromTree();
        window->getProbPanel().patternChanged (window->getTree());
    }
}

void Plugin_MainPanel::initall()
{
    if (auto* undo = attacher.undoManager)
        undo->beginNewTransaction();

    // Windows go before the racks are emptied, so none is left open on a unit that has been
    // deleted.
    for (const auto slot : { shaperWindow, stepSeqWindow, trigSeqWindow })
        closeEditorWindow (slot);

    modRack.getContent().deleteAll();
    fxRack.getContent().deleteAll();
    ctrlSeqPanel.initialize();

    // Set through the knobs with notification, so that their listeners hear of the change and not
    // just the display moves.
    masterPanel.getInKnob().setValue (0.5, juce::sendNotification);
    masterPanel.getOutKnob().setValue (0.5, juce::sendNotification);
    masterPanel.getDryWetKnob().setValue (1.0, juce::sendNotification);

    FilterSectionInit::initialize (filterPanel);
}

void Plugin_MainPanel::trigRndRstStepSeq (int mode, int modId)
{
    const auto* unit = modRack.getContent().findUnit (modId);
    if (unit == nullptr || (mode != 0 && mode != 1))
        return;

    // A ValueTree copy shares its data with the original, so these writes reach the unit's own
    // tree even though unit is const.
    auto tree = unit->unitTree;
    auto* undo = attacher.undoManager;
    const auto& head = unit->prmHead;
    for (int i = 0; i < Mslider::numSteps; ++i)
    {
        const auto value = mode == 0 ? (double) stepRandom.nextFloat() : 0.0;
        // nextInt (7) gives 0 to 6; the result is stored as a double, like the value.
        const auto shape = mode == 0 ? (double) stepRandom.nextInt (7) : 0.0;
        tree.setProperty (Mslider::stepPropertyName (head, i), value, undo);
        tree.setProperty (StepShapeButton::shapePropertyName (head, i), shape, undo);
        // The links have their own count, numButtons, so the loop over the steps is guarded here.
        // A link is set when the draw exceeds 0.7, about three times in ten; mode 1 writes 0.0
        // without drawing.
        if (i < StepConnectButtonPanel::numButtons)
            tree.setProperty (StepConnectButtonPanel::connectPropertyName (head, i),
                              mode == 0 && stepRandom.nextFloat() > 0.7f ? 1.0 : 0.0, undo);
    }
}
