/*
 * Builds a modulation-effect panel from one Unit description, so a derived class needs to supply
 * only data. The constructor creates the controls and collects those that follow the power,
 * prepareParams() binds them to the unit's tree, and resized() places them on a grid. The same
 * description yields the default rows that initialize() writes, which keeps bound and written
 * defaults in step. In rate-switching units the sync toggle drives syncChanged(), which swaps the
 * free and synced rate controls that share one grid cell.
 */
#include "gui/fx/FX_ModFxPanelBase.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
using T = QoVorbel4_ColorTheme;

// Letter k belongs to unit.knobs[k], both here and in prepareParams(). Reordering the letters
// would bind knobs to other parameters.
const char knobLetters[] = "cdefgh";

/** initialize's order: the waveform, the boxes, inv, the sync trio, then the knobs. */
std::vector<FxUnitDefaults::Control> modFxDefaultRows (const FX_ModFxPanelBase::Unit& unit)
{
    std::vector<FxUnitDefaults::Control> rows;
    if (unit.waveAndInv)
        rows.push_back ({ 'i', unit.waveDefault, false });
    // A box's letter must differ from the knob letters and from the fixed letters i, k, l, m and n
    // that its unit uses, or two controls would share one key.
    for (const auto& box : unit.boxes)
        rows.push_back ({ box.letter, box.defaultValue, false });
    if (unit.waveAndInv)
        rows.push_back ({ 'k', 0.0, false });
    if (unit.rateSwitching)
    {
        rows.push_back ({ 'l', 0.0, false });
        rows.push_back ({ 'm', 0.0, false });
        rows.push_back ({ 'n', FX_ModFxPanelBase::syncedRateDefault, false });
    }
    for (size_t k = 0; k < unit.knobs.size(); ++k)
        rows.push_back ({ knobLetters[k], unit.knobs[k].defaultValue, true });
    return rows;
}
} // namespace

// The default rows are built from the member unit, since unitToShow has already been moved from.
// This relies on unit being declared before defaults.
FX_ModFxPanelBase::FX_ModFxPanelBase (int id, FxDataHandler& fxDataToUse, Unit unitToShow)
    : FX_UnitPanelBase (id, fxDataToUse), unit (std::move (unitToShow)), defaults (modFxDefaultRows (unit))
{
    const auto& c = make.colours().colour;
    presetExtension = unit.presetExtension;
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, unit.title, sideWidgetBgColor, c[T::unitTitleText], unit.titleSize);
    widthFactor = widthFactorOfUnits;
    updateSideWidgetBgColor();

    addAndMakeVisible (topRowBg);
    topRowBg.setFill (make.boxColour());
    // The background is added before the top row's controls, so it lies behind them, and it lets
    // clicks pass through.
    topRowBg.setInterceptsMouseClicks (false, false);

    if (unit.waveAndInv)
    {
        addAndMakeVisible (waveButton);
        // The list holds plain pointers to members, valid as long as the panel. A control that
        // isn't added to it will not follow the power switch.
        poweredControls.push_back (&waveButton);
    }
    if (unit.rampWaves)
    {
        const char* ramps[] { "Down", "Up" };
        for (int b = 0; b < 2; ++b)
        {
            waveButton.getButton (b).setButtonText (ramps[b]);
            waveButton.getButton (b).setLookAndFeel (&waveButton.bbpLaf.get());
        }
    }

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = unit.knobs[k];
        make.label (knobLabels[k], row.caption, make.textColour(), 0.9f);
        make.knob (knobs[k], row.caption, knobTextSize);
        knobs[k].valueSlider.setTooltip (row.tooltip);
        if (row.bipolar)
            knobs[k].valueSlider.getProperties().set (QoLafProps::biflag, 1.0);
        poweredControls.push_back (&knobLabels[k]);
        poweredControls.push_back (&knobs[k]);
    }

    // boxLabels and boxSliders hold two entries, so a unit may describe at most two boxes.
    for (size_t b = 0; b < unit.boxes.size(); ++b)
    {
        const auto& box = unit.boxes[b];
        make.label (boxLabels[b], box.caption, make.textColour(), box.captionSize);
        boxLabels[b].setJustificationType (juce::Justification::centred);
        make.stripBox (boxSliders[b], box.caption, box.tooltip, box.fontSize);
        if (box.textEditable)
            boxSliders[b].setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
        poweredControls.push_back (&boxLabels[b]);
        poweredControls.push_back (&boxSliders[b]);
    }

    if (unit.waveAndInv)
    {
        addAndMakeVisible (invButton);
        invButton.setButtonText ("inv");
        invButton.setLookAndFeel (&make.lfoButtonLook.get());
        invButton.setClickingTogglesState (true);
        invButton.setTooltip ("Inverts the feedback signal");
        invButton.getProperties().set (QoLafProps::fontsize, 0.85);
        invButton.getProperties().set (QoLafProps::outlinecolor, c[16].darker (0.7f).toString());
        invButton.setColour (juce::TextButton::buttonOnColourId, c[16]);
        invButton.setColour (juce::TextButton::buttonColourId, c[17]);
        invButton.setColour (juce::TextButton::textColourOffId, c[19]);
        invButton.setColour (juce::TextButton::textColourOnId, c[18].brighter (0.1f));
        poweredControls.push_back (&invButton);
    }

    if (unit.rateSwitching)
    {
        addAndMakeVisible (clockTypeButton);
        clockTypeButton.fxPanelColorFlag();
        make.knob (syncRateKnob, "STime", knobTextSize);
        make.syncToggle (syncButton, "BPM sync");
        // Listening to the toggle's Value catches changes made by the binding as well as clicks.
        syncButton.getToggleStateValue().addListener (&syncListener);
        poweredControls.push_back (&syncButton);
        poweredControls.push_back (&clockTypeButton);
        poweredControls.push_back (&syncRateKnob);

        // The text depends on the clock type as well as on the value, so it is read from both
        // controls each time it is asked for.
        syncRateKnob.valueSlider.textFromValueFunction = [this] (double)
        { return syncedRateText (syncRateKnob.valueSlider.getValue(), clockTypeButton.currentIndex); };
    }
}

FX_ModFxPanelBase::~FX_ModFxPanelBase()
{
    // syncListener is destroyed before syncButton, so it must be unregistered here. In units
    // without rate switching it was never added and this does nothing.
    syncButton.getToggleStateValue().removeListener (&syncListener);
}

void FX_ModFxPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Comes first, because each binding below uses unitTree.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    const juce::NormalisableRange<double> unitRange { 0.0, 1.0 };
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = unit.knobs[k];
        knobs[k].prepareParams (unitTree, attacher, head + knobLetters[k], row.defaultValue, unitRange, {});
        // Set after the knob is bound, so the unit's own text function is the one left in place.
        knobs[k].valueSlider.textFromValueFunction = row.text;
    }

    if (unit.waveAndInv)
        waveButton.prepareParams (unitTree, attacher, head + "i0", unit.waveDefault);

    for (size_t b = 0; b < unit.boxes.size(); ++b)
    {
        const auto& box = unit.boxes[b];
        // Boxes and buttons bind to the full key with its "0", such as head + "i0", whereas the
        // knobs are given the key without it.
        attacher.attachToSlider (unitTree, head + box.letter + "0", box.defaultValue, { 0.0, box.maximum, box.interval },
                                 boxSliders[b]);
        boxSliders[b].textFromValueFunction = box.text;
    }

    if (unit.waveAndInv)
        attacher.attachToButton (unitTree, head + "k0", false, invButton, true);

    if (unit.rateSwitching)
    {
        attacher.attachToButton (unitTree, head + "l0", false, syncButton, true);
        clockTypeButton.prepareParams (unitTree, attacher, head + "m0", 0);
        // Range 0 to 13 in whole steps matches the 14 division names. The last argument names knob
        // "c", whose modulation slots this knob shares.
        syncRateKnob.prepareParams (unitTree, attacher, head + "n", (float) syncedRateDefault, { 0.0, 13.0, 1.0 }, head + "c");
        // Applies the state just bound at once, without waiting for the listener.
        syncChanged();
    }

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_ModFxPanelBase::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_ModFxPanelBase::onoffButtonStateChange()
{
    const bool on = isOn();
    for (auto* control : poweredControls)
        control->setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void FX_ModFxPanelBase::handleCommandMessage (int commandId)
{
    // A new clock type leaves the slider's value as it was, so the slider must be told to redraw
    // its text.
    if (commandId == ClockTypeButton2::followedCommand && unit.rateSwitching)
        rateRepaint.start (clockRepaintDelayMs, [this] { syncRateKnob.valueSlider.repaint(); });
}

void FX_ModFxPanelBase::syncChanged()
{
    const bool synced = syncButton.getToggleState();
    // Exactly one of the two rate knobs is visible, and the clock type button takes the place of
    // the first caption.
    syncRateKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    knobs[0].setVisible (! synced);
    knobLabels[0].setVisible (! synced);
    if (synced)
        rateRepaint.start (syncRepaintDelayMs, [this] { syncRateKnob.valueSlider.repaint(); });
    resized();
}

const juce::StringArray& FX_ModFxPanelBase::divisionNames()
{
    // The order is the parameter's meaning: the default 8.0 selects "1/2". Inserting or moving a
    // name would change what stored values stand for.
    static const juce::StringArray names { "128/1", "64/1", "32/1", "16/1", "8/1", "4/1", "2/1",
                                           "1/1",   "1/2",  "1/4",  "1/8",  "1/16", "1/32", "1/64" };
    return names;
}

juce::String FX_ModFxPanelBase::syncedRateText (double value, int clockIndex)
{
    return FxValueText::division (divisionNames(), value, clockIndex);
}

void FX_ModFxPanelBase::resized()
{
    resizedGlobalItems();
    // A minimised panel places only the global items. The other controls keep their last bounds
    // until it is opened again.
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    // Shares are cut to whole pixels and capped by the room left, so a tiny panel yields zero
    // sizes instead of overlaps. An area of 428 x 310 gives m = 9, iw = 410 and ih = 292, the
    // figures used in the examples below.
    const int m = juce::jlimit (1, 12, share (0.03f, area.getHeight()));
    const int x0 = area.getX() + m, y0 = area.getY() + m;
    const int iw = juce::jmax (area.getWidth() - 2 * m, 0), ih = juce::jmax (area.getHeight() - 2 * m, 0);

    // Top row: the waveform selector and the boxes on one dark background.
    const int th = juce::jmin (ih, share (0.24f, ih));
    const int bh = th - juce::jmin (th, juce::jlimit (1, 8, share (0.14f, th)));
    juce::Path bg;
    bg.addRoundedRectangle ((float) x0, (float) y0, (float) iw, (float) bh, 2.0f);
    topRowBg.setPath (bg);
    const int p = share (0.15f, bh);
    layOutTopRow ({ x0 + p, y0 + p, juce::jmax (iw - 2 * p, 0), juce::jmax (bh - 2 * p, 0) });

    // The knob grid: three columns, two rows of caption over knob.
    const int gap = juce::jmin (ih - th, juce::jlimit (1, 12, share (0.08f, bh)));
    const int gy = y0 + th + gap, gh = ih - th - gap;
    const int r1 = juce::jmin (gh, share (0.492f, gh)), r2 = juce::jmin (gh - r1, r1);
    const int row2 = gy + r1 + (gh - r1 - r2);
    // iw = 410 gives columns of 122 with gaps of 16. Of the 12 pixels left, half go to the left,
    // which centres the grid.
    const int cw = share (0.299f, iw), cg = share (0.04f, iw);
    const int x1 = x0 + (int) ((double) (iw - 2 * cg - 3 * cw) * 0.5);

    // The first row's caption cell is 29, but its caption only 27, which leaves 2 pixels above the
    // knob. The second row's caption fills its cell. Knobs are 78 high in both rows.
    const int lc = juce::jmin (r1, share (0.28f, r1));
    const int lh = lc - juce::jmin (lc, juce::jlimit (1, 8, share (0.1f, lc)));
    const int l2 = juce::jmin (r2, share (0.28f, r2));
    for (int k = 0; k < 6; ++k)
    {
        const int x = x1 + (k % 3) * (cw + cg);
        const bool first = k < 3;
        const int top = first ? gy : row2, caption = first ? lh : l2, cell = first ? lc : l2, height = first ? r1 : r2;
        knobLabels[(size_t) k].setBounds (x, top, cw, caption);
        knobs[(size_t) k].setBounds (x, top + cell, cw, height - cell);
    }

    // With the boxes over the whole top row, the waveform selector takes the right end of the
    // first knob's caption cell, where the other units have their sync toggle.
    if (unit.waveAndInv && unit.topRow.split)
    {
        auto& label = knobLabels[0];
        // About twice as wide as high: lh = 27 gives 52, and the caption keeps 122 - 52 - 1 = 69.
        const int w = juce::jmin (cw, 2 * (lh - 1));
        waveButton.setBounds (x1 + cw - w, gy, w, lh);
        label.setSize ((cw - w) - juce::jmin (cw - w, 1), lh);
    }

    // The "inv" toggle at the right end of its knob's caption cell.
    if (unit.waveAndInv)
    {
        // Reads the bounds set by the grid loop, so it must run after it. A caption 29 high gives
        // a toggle 30 wide that ends 4 pixels before the column's edge, and the caption keeps 88.
        auto& label = knobLabels[(size_t) unit.invKnob];
        const int h = label.getHeight(), g = juce::jmin (cw, share (0.15f, h));
        const int w = juce::jmin (cw - g, share (1.05f, h));
        invButton.setBounds (label.getX() + cw - g - w, label.getY(), w, h);
        label.setSize (cw - g - w, h);
    }

    if (unit.rateSwitching)
    {
        // The toggle is 26 wide here, leaving a cell of 122 - 26 - 1 = 95. Caption and clock type
        // can share that cell because syncChanged() shows one at a time.
        const int sw = juce::jmin (cw, lh - 1);
        syncButton.setBounds (x1 + cw - sw, gy, sw, lh);
        const juce::Rectangle<int> cell (x1, gy, (cw - sw) - juce::jmin (cw - sw, 1), lh);
        knobLabels[0].setBounds (cell);
        clockTypeButton.setBounds (cell);
        // Copies the first knob's final bounds, so switching sync does not shift the rate knob.
        syncRateKnob.setBounds (knobs[0].getBounds());
    }
}

void FX_ModFxPanelBase::layOutTopRow (juce::Rectangle<int> row)
{
    const int rx = row.getX(), ry = row.getY(), rw = row.getWidth(), rh = row.getHeight();
    const int vi = share (0.18f, rh);
    const int y = ry + vi, h = juce::jmax (rh - 2 * vi, 0);

    // A caption and its box in (x, y, width, h), one pixel apart where there is room.
    auto place = [&] (size_t b, int x, int width)
    {
        const int lw = juce::jmin (width, share (unit.topRow.captionShare, width));
        const int d = juce::jmin (width - lw, 1);
        boxLabels[b].setBounds (x, y, lw, h);
        boxSliders[b].setBounds (x + lw + d, y, width - lw - d, h);
    };

    if (! unit.topRow.split)
    {
        // The waveform selector at the left, the group right-aligned in the space after it.
        const int ww = juce::jmin (rw, 2 * rh);
        waveButton.setBounds (rx, ry, ww, rh);
        const int rest = rw - ww;
        const int space = rest - juce::jmin (rest, share (0.5f, rh));
        const int gw = juce::jmin (space, share (unit.topRow.groupShare, space));
        place (0, rx + rw - gw, juce::jmax (gw, 0));
        return;
    }

    // Two groups over the whole row: the first from its left, the second at its right end.
    const int gw = juce::jmax (juce::jmin (rw, share (unit.topRow.groupShare, rw)), 0);
    place (0, rx, gw);
    // The second group gets no more than the first one leaves, so they cannot overlap. In a row of
    // 392, share 0.48 gives 188 each with 16 between them; share 0.6 gives 235 and 157.
    const int w = juce::jmax (juce::jmin (rw - gw, gw), 0);
    place (1, rx + rw - w, w);
}
