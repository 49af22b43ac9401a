/*
 * Holds the controls that the delay panels share: time, feedback, filter, mix, ducking and sync,
 * with their binding, defaults and layout. prepareParams adopts the unit's tree, binds the shared
 * controls, then lets the derived panel bind its section; initialize writes defaults in the same
 * order, shared before section. The layout chosen at construction decides where sync, clock and
 * ping-pong go and whether a section follows on the right. Two knobs, free time and synced time,
 * occupy one cell, and the sync toggle picks the visible one. The synced knob's text also depends
 * on the clock type, so it is repainted when that changes.
 */
#include "gui/fx/FX_DelayPanelBase.h"

#include "gui/fx/DelayValueText.h"
#include "gui/fx/FxValueText.h"
#include "gui/fx/ModFxValueText.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
using DelayTheme = QoVorbel4_ColorTheme;

// The names, the tooltips, knobs and knobLabels share one index, the Knob constants, so an entry
// moved here must move in all of them.
const char* const delayKnobNames[] { "Time", "LR Offset", "FB", "HP", "LP", "Input", "Mix" };
const char* const delayKnobTips[] { "Sets the delay time",
                                    "Adjusts the delay time offset between left and right",
                                    "Sets the feedback level",
                                    "Sets the frequency of the highpass filter",
                                    "Sets the frequency of the lowpass filter",
                                    "Controls the input gain",
                                    "Adjusts the mix balance" };

/** initGlobalParams' order after the frame's three: the toggles, the clock, the knobs (with
    their modulation slots), the ducking boxes. */
const std::vector<FxUnitDefaults::Control>& sharedDelayDefaults()
{
    // The values of the knobs and boxes recur as fallbacks in prepareGlobalParams; a changed
    // default has to be changed there too. 5.0f / 12.0f is written the same way in both, so both
    // round alike.
    static const std::vector<FxUnitDefaults::Control> rows {
        { 'A', 0.0, false },         { 'd', 0.0, false },        { 'e', 0.0, false },       { 'h', 1.0, false },
        { 'i', 2.0, false },         { 'n', 0.0, false },        { 'o', 0.0, false },       { 'j', 4.0, true },
        { 'k', 0.5, true },          { 'c', 0.5, true },         { 'l', 5.0f / 12.0f, true }, { 'f', 0.0, true },
        { 'g', 0.8616f, true },      { 'm', 0.3f, true },        { 'u', 0.91f, true },      { 'w', 0.0, false },
        { 'x', 0.5, false },
    };
    return rows;
}
} // namespace

FX_DelayPanelBase::FX_DelayPanelBase (int id, FxDataHandler& fxDataToUse, Layout layoutToUse)
    : FX_UnitPanelBase (id, fxDataToUse), multiTapLayout (layoutToUse == Layout::multiTap), layout (layoutToUse)
{
    const auto& c = theme->colour;
    // Set before updateSideWidgetBgColor runs at the end of the constructor.
    sideWidgetBgColor = c[36];

    // Added first of these children, so it paints behind them.
    addAndMakeVisible (backdropPath);
    backdropPath.setFill (c[DelayTheme::controlBg]);
    backdropPath.setInterceptsMouseClicks (false, false);
    if (layout == Layout::withSection)
    {
        addAndMakeVisible (dividerPath);
        dividerPath.setFill (juce::Colour (0xff080808));
        dividerPath.setInterceptsMouseClicks (false, false);
    }

    addAndMakeVisible (clockTypeButton);
    clockTypeButton.fxPanelColorFlag();

    for (size_t k = 0; k < knobs.size(); ++k)
        make.label (knobLabels[k], delayKnobNames[k], c[DelayTheme::valueBoxText], 0.91f);
    // Replaces the 0.91 that the loop asked for with a smaller size for this longer caption, so it
    // has to follow the loop.
    knobLabels[lrOffsetKnob].getProperties().set (QoLafProps::fontsize, 0.81);

    for (size_t k = 0; k < duckLabels.size(); ++k)
        make.label (duckLabels[k], k == 0 ? "Sens" : "Rel", c[DelayTheme::valueBoxText], 0.99f);
    make.label (duckLabel, "Duck", c[DelayTheme::valueBoxText], 0.99f);
    duckLabel.setLookAndFeel (&svgLabelLook.get());

    for (size_t k = 0; k < knobs.size(); ++k)
        makeKnob (knobs[k], delayKnobNames[k], delayKnobTips[k]);
    makeKnob (syncTimeKnob, "STime", "Sets the delay time");
    // Ignores its argument and reads the slider and the clock index when the text is asked for. A
    // change of clock type therefore changes the text without changing the slider's value.
    syncTimeKnob.valueSlider.textFromValueFunction = [this] (double)
    { return syncedTimeText (syncTimeKnob.valueSlider.getValue(), clockTypeButton.currentIndex); };

    makeTextButton (xfbButton, "xfb");
    makeTextButton (invButton, "inv");
    makeTextButton (pingPongButton, "pingpong");
    makeTextButton (revButton, "REV");
    makeTextButton (swapButton, "Swap");
    // These lines override the look that makeTextButton has just set, so they must come after it.
    // The loops below do the same with outline and colours.
    for (auto* b : { &xfbButton, &invButton, &pingPongButton })
        b->setLookAndFeel (&make.lfoButtonLook.get());
    invButton.setTooltip ("Inverts the feedback signal");
    pingPongButton.setTooltip ("PingPong");
    revButton.setTooltip ("Reverses the delayed signal");
    revButton.getProperties().set (QoLafProps::fontsize, 0.68);
    for (auto* b : { &xfbButton, &invButton })
        b->getProperties().set (QoLafProps::outlinecolor, c[16].darker (0.7f).toString());
    for (auto* b : { &pingPongButton, &revButton, &swapButton })
    {
        b->getProperties().set (QoLafProps::outlinecolor, c[DelayTheme::controlBg].brighter (b == &swapButton ? 0.3f : 0.38f).toString());
        b->setColour (juce::TextButton::buttonOnColourId, c[16]);
        b->setColour (juce::TextButton::buttonColourId, c[DelayTheme::controlBg]);
        b->setColour (juce::TextButton::textColourOffId, c[19]);
        b->setColour (juce::TextButton::textColourOnId, c[18]);
    }
    // Listening to the toggle's Value also catches changes made by a binding or an undo, where a
    // click handler would see the user's clicks. The destructor removes this listener and the one
    // on the sync button.
    pingPongButton.getToggleStateValue().addListener (&pingPongFollower);

    make.syncToggle (syncButton, "BPM sync");
    syncButton.getToggleStateValue().addListener (&syncFollower);

    make.stripBox (duckSensBox, "box", "The higher this value, the ducking will occur at a lower threshold level", 0.7);
    make.stripBox (duckRelBox, "box", "Sets the time it takes the ducking signal to return to initial value", 0.7);

    updateSideWidgetBgColor();
}

FX_DelayPanelBase::~FX_DelayPanelBase()
{
    // Done here, before the members are destroyed, so that neither Value is left with a pointer to
    // a dead listener.
    syncButton.getToggleStateValue().removeListener (&syncFollower);
    pingPongButton.getToggleStateValue().removeListener (&pingPongFollower);
}

void FX_DelayPanelBase::makeKnob (QoModulatableKnob& knob, const juce::String& name, const juce::String& tooltip)
{
    make.knob (knob, name, knobTextSize);
    knob.valueSlider.setTooltip (tooltip);
}

// Gives the five text buttons a common base of look, font size and colours; the constructor then
// changes what differs for some of them.
void FX_DelayPanelBase::makeTextButton (juce::TextButton& button, const juce::String& text)
{
    const auto& c = theme->colour;
    addAndMakeVisible (button);
    button.setLookAndFeel (&dirButtonLook.get());
    button.setButtonText (text);
    button.setClickingTogglesState (true);
    button.getProperties().set (QoLafProps::fontsize, 0.85);
    button.setColour (juce::TextButton::buttonOnColourId, c[16]);
    button.setColour (juce::TextButton::buttonColourId, c[17]);
    button.setColour (juce::TextButton::textColourOffId, c[19]);
    button.setColour (juce::TextButton::textColourOnId, c[18].brighter (0.1f));
}


//==============================================================================
void FX_DelayPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    prepareGlobalParams (attacher);
    // The derived panel binds after the shared controls, so it finds the tree adopted and the
    // shared knobs ready.
    bindSection (attacher);
    setTrkCtrlSeqPrm (attacher);
}

// Expects unitTree and head to be set. The multi-tap branches restyle controls that the
// constructor has already coloured, which is why they stand here after the construction defaults.
void FX_DelayPanelBase::prepareGlobalParams (QoParamAttacher& attacher)
{
    const auto& c = theme->colour;
    bindPowerAndMinimise (attacher);
    attacher.attachToButton (unitTree, head + "d0", false, pingPongButton, true);
    attacher.attachToButton (unitTree, head + "e0", false, swapButton, true);
    attacher.attachToButton (unitTree, head + "h0", true, syncButton, true);
    if (multiTapLayout)
    {
        syncButton.getProperties().set (QoLafProps::outlinecolor, "ff808080");
        syncButton.setColour (juce::TextButton::buttonOnColourId, c[3].brighter (0.1f));
        syncButton.setColour (juce::TextButton::buttonColourId, c[DelayTheme::controlBg]);
    }
    clockTypeButton.prepareParams (unitTree, attacher, head + "i0", 2);
    if (multiTapLayout)
    {
        for (int b = 0; b < 3; ++b)
        {
            clockTypeButton.getButton (b).setColour (juce::TextButton::buttonColourId, c[DelayTheme::controlBg]);
            clockTypeButton.getButton (b).getProperties().set (QoLafProps::outlinecolor, "ff808080");
        }
        // Writing a component property does not trigger a repaint in JUCE, so the new outline is
        // asked for explicitly.
        clockTypeButton.repaint();
    }

    const juce::NormalisableRange<double> unit { 0.0, 1.0 };
    // Whole steps 0 to 7 match the eight entries of divisionNames; the fallback 4 stands for
    // "1/8".
    syncTimeKnob.prepareParams (unitTree, attacher, head + "j", 4.0f, { 0.0, 7.0, 1.0 }, {});
    auto& time = knobs[timeKnob];
    time.prepareParams (unitTree, attacher, head + "k", 0.5f, unit, head + "j");
    time.valueSlider.textFromValueFunction = DelayValueText::time;

    auto& lr = knobs[lrOffsetKnob];
    lr.prepareParams (unitTree, attacher, head + "c", multiTapLayout ? 0.59f : 0.5f, unit, {});
    lr.valueSlider.getProperties().set (QoLafProps::biflag, 1.0);
    lr.valueSlider.textFromValueFunction = DelayValueText::lrOffset;

    struct Row
    {
        Knob knob;
        const char* name;
        float fallback;
        juce::String (*text) (double);
    };
    // Ties each knob to its parameter letter, fallback and text function. The letters are the ones
    // in the defaults table, so a changed letter must change there as well.
    const Row rows[] { { fbKnob, "l", 5.0f / 12.0f, DelayValueText::feedback },
                       { hpKnob, "f", 0.0f, DelayValueText::highPass },
                       { lpKnob, "g", 0.8616f, DelayValueText::lowPass },
                       { mixKnob, "m", 0.3f, ModFxValueText::percent },
                       { inputKnob, "u", 0.91f, DelayValueText::input } };
    for (const auto& row : rows)
    {
        knobs[row.knob].prepareParams (unitTree, attacher, head + row.name, row.fallback, unit, {});
        knobs[row.knob].valueSlider.textFromValueFunction = row.text;
    }

    attacher.attachToButton (unitTree, head + "n0", false, xfbButton, true);
    attacher.attachToButton (unitTree, head + "o0", false, invButton, true);
    attacher.attachToSlider (unitTree, head + "w0", 0.0f, unit, duckSensBox);
    duckSensBox.textFromValueFunction = ModFxValueText::hundredths;
    attacher.attachToSlider (unitTree, head + "x0", 0.5f, unit, duckRelBox);
    duckRelBox.textFromValueFunction = DelayValueText::release;
    attacher.attachToButton (unitTree, head + "A0", false, revButton, true);
    // In this layout REV gets about 0.39 of the left box where the other layouts give it half, and
    // its text is made smaller to suit.
    if (multiTapLayout)
        revButton.getProperties().set (QoLafProps::fontsize, 0.58);

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, sharedDelayDefaults());
    refreshPowerSoon();
    // JUCE delivers Value changes asynchronously, and a bind that leaves a toggle as it was
    // delivers none. These direct calls set the visibility to match the bound state at once.
    pingPongChanged();
    syncButtonClicked();
}

void FX_DelayPanelBase::initialize()
{
    initGlobalParams();
    writeSectionDefaults();
}

void FX_DelayPanelBase::initGlobalParams()
{
    FxUnitDefaults::write (unitTree, head, sharedDelayDefaults());
}

void FX_DelayPanelBase::onoffButtonStateChange()
{
    updateOnOffStateOfGlobalComps();
    // Called last, so the derived section is updated when the shared controls already have their
    // new state.
    sectionPowerChanged (isOn());
}

void FX_DelayPanelBase::updateOnOffStateOfGlobalComps()
{
    const bool on = isOn();
    for (auto& label : knobLabels)
        label.setEnabled (on);
    for (auto& knob : knobs)
        knob.setEnabled (on);
    for (auto* c : std::initializer_list<juce::Component*> { &xfbButton, &invButton, &clockTypeButton, &syncTimeKnob,
                                                             &pingPongButton, &swapButton, &syncButton, &revButton })
        c->setEnabled (on);
    // The Duck icon disappears while the power is off, where the other controls here are merely
    // disabled.
    duckLabel.setVisible (on);
    for (auto* c : std::initializer_list<juce::Component*> { &duckSensBox, &duckRelBox, &duckLabels[0], &duckLabels[1],
                                                             &ctrlSeqTarget })
        c->setEnabled (on);
}

//==============================================================================
void FX_DelayPanelBase::syncButtonClicked()
{
    // Exactly one of the two time knobs is visible afterwards, and the clock type shows just with
    // the synced one. The delayed repaint lets the synced knob draw its text once more after the
    // switch.
    const bool sync = syncButton.getToggleState();
    syncTimeKnob.setVisible (sync);
    clockTypeButton.setVisible (sync);
    knobs[timeKnob].setVisible (! sync);
    if (sync)
        timeRepaint.start (syncRepaintDelayMs, [this] { syncTimeKnob.valueSlider.repaint(); });
}

void FX_DelayPanelBase::pingPongChanged()
{
    swapButton.setVisible (pingPongButton.getToggleState());
}

void FX_DelayPanelBase::handleCommandMessage (int commandId)
{
    // Picking another clock type leaves the slider's value alone, so the slider would not redraw
    // by itself and would go on showing the old division.
    if (commandId == ClockTypeButton2::followedCommand)
        timeRepaint.start (clockRepaintDelayMs, [this] { syncTimeKnob.valueSlider.repaint(); });
}

const juce::StringArray& FX_DelayPanelBase::divisionNames()
{
    static const juce::StringArray names { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" };
    return names;
}

juce::String FX_DelayPanelBase::syncedTimeText (double value, int clockIndex)
{
    return FxValueText::division (divisionNames(), value, clockIndex);
}

juce::Path FX_DelayPanelBase::roundedBox (juce::Rectangle<int> box)
{
    juce::Path p;
    p.addRoundedRectangle (box.toFloat(), 2.0f);
    return p;
}

//==============================================================================
void FX_DelayPanelBase::resized()
{
    resizedGlobalItems();
    // While minimised, the existing bounds and paths stay as they are.
    if (minimizeButton.getToggleState())
        return;

    const auto content = contentBounds;
    const int m = juce::jlimit (1, 12, share (0.03f, content.getHeight()));
    const juce::Rectangle<int> inner (content.getX() + m, content.getY() + m, juce::jmax (0, content.getWidth() - 2 * m),
                                      juce::jmax (0, content.getHeight() - 2 * m));
    if (layout != Layout::withSection)
    {
        resizeDelayGlobalComps (inner);
        return;
    }

    const int X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    // The shared part's width follows from the height, capped at the available width; whatever
    // remains goes to the gap and the section. A wider panel of the same height therefore widens
    // the section and not the shared controls.
    const int leftW = juce::jmin (W, share (sharedWidthPerHeight, H));
    resizeDelayGlobalComps ({ X, Y, leftW, H });

    const int rest = W - leftW;
    const int gap = juce::jmin (rest, share (0.09f, rest));
    juce::Path line;
    // A line half a pixel wide, centred in the gap: for a rest of 200 the gap is 18, the line's
    // middle lies 9 right of the shared part and the section gets 182.
    line.addRectangle ((float) (X + leftW) + (float) gap * 0.5f - 0.25f, (float) Y, 0.5f, (float) H);
    dividerPath.setPath (line);
    layOutSection ({ X + leftW + gap, Y, rest - gap, H });
}

void FX_DelayPanelBase::resizeDelayGlobalComps (juce::Rectangle<int> area)
{
    if (minimizeButton.getToggleState())
        return;

    // Taken before the slicing below, because removeFromTop shrinks area itself. The knob rows
    // later need the full x and w.
    const int x = area.getX(), w = area.getWidth(), h = area.getHeight();

    // The top strip: the left box (ping-pong or sync and clock, REV), the ducking box right.
    auto strip = area.removeFromTop (share (0.26f, h));
    strip.removeFromBottom (juce::jlimit (1, 8, share (0.14f, strip.getHeight())));
    const int th = strip.getHeight();
    const int m = juce::jlimit (1, 12, share (0.055f, th));
    // The ducking box takes 0.59 of the full width and the left box the rest. Each then gives up m
    // on its inner side, so the space between them is 2 * m: w = 500 and m = 5 give boxes of 200
    // and 290.
    auto rightBox = strip.removeFromRight (share (0.59f, w));
    rightBox.removeFromLeft (m);
    auto leftBox = strip;
    leftBox.removeFromRight (m);

    juce::Path boxes;
    boxes.addRoundedRectangle (leftBox.toFloat(), 2.0f);
    boxes.addRoundedRectangle (rightBox.toFloat(), 2.0f);
    backdropPath.setPath (boxes);

    const int q = share (0.1f, th);
    auto li = leftBox.reduced (q, q);
    const int lh = li.getHeight();
    // Cuts the part for ping-pong, or for sync over clock in the multi-tap layout; what stays in
    // li is for REV.
    auto s = li.removeFromLeft (share (multiTapLayout ? 0.61f : 0.5f, li.getWidth()));
    int revInset = share (0.13f, lh);
    if (multiTapLayout)
    {
        auto s2 = s.reduced (share (0.07f, lh), share (0.05f, lh));
        s2.removeFromRight (share (0.08f, s2.getWidth()));
        auto upper = s2.removeFromTop (share (0.46f, s2.getHeight()));
        upper.removeFromBottom (share (0.09f, upper.getHeight()));
        syncButton.setBounds (upper.reduced (share (0.1f, upper.getWidth()), 0));
        s2.removeFromTop (share (0.1f, s2.getHeight()));
        clockTypeButton.setBounds (s2);
        // Recomputed from what is left of s2 after the sync button and its gap are cut off, that
        // is, from the clock's height. Moving it above those cuts would change REV's height.
        revInset = share (0.13f, s2.getHeight());
        revButton.setBounds (li.reduced (share (0.1f, lh), revInset));
    }
    else
    {
        pingPongButton.setBounds (s.reduced (share (0.1f, lh), share (0.13f, lh)));
        revButton.setBounds (li.reduced (share (0.1f, lh), revInset));
    }

    // The ducking box: the Duck icon, then Sens and Rel each over their box.
    auto ri = rightBox.reduced (q, q);
    duckLabel.setBounds (ri.removeFromLeft (share (0.9f, ri.getHeight())));
    // Both cuts are measured by ri's height, which stays the same, so the icon keeps its
    // proportion when the panel gets wider.
    ri.removeFromLeft (share (0.12f, ri.getHeight()));
    auto c1 = ri.removeFromLeft (share (0.47f, ri.getWidth()));
    // As wide as the first column and flush right: a width of 100 gives 47 and 47 with 6 between
    // them.
    auto c2 = ri.removeFromRight (juce::jmin (ri.getWidth(), c1.getWidth()));
    const std::pair<juce::Rectangle<int>, int> columns[] { { c1, 0 }, { c2, 1 } };
    for (auto [column, k] : columns)
    {
        // Read once before column is cut, so both shares refer to the full height: 50 gives a
        // caption of 20, a gap of 5 and 25 for the box. column is a copy, so the table stays
        // untouched.
        const int ch = column.getHeight();
        duckLabels[(size_t) k].setBounds (column.removeFromTop (share (0.4f, ch)));
        column.removeFromTop (share (0.1f, ch));
        (k == 0 ? duckSensBox : duckRelBox).setBounds (column);
    }

    area.removeFromTop (juce::jlimit (1, 12, share (0.08f, th)));
    layOutKnobRows (area, x, w);
}

void FX_DelayPanelBase::layOutKnobRows (juce::Rectangle<int> rows, int x, int w)
{
    // One row is cut from the top and one of equal height from the bottom, which leaves about 1.4
    // percent of the height between them.
    auto rowA = rows.removeFromTop (share (0.493f, rows.getHeight()));
    auto rowB = rows.removeFromBottom (juce::jmin (rows.getHeight(), rowA.getHeight()));
    const int cw = share (0.22f, w), sp = share (0.04f, w);
    // Four columns of 0.22 and three gaps of 0.04 add up to the whole width, so this offset just
    // splits what rounding leaves over. With w = 500 a column is 110 and a gap 20, and column 2
    // starts at x + 260.
    const int x0 = x + (int) ((double) (w - 3 * sp - 4 * cw) * 0.5);
    const auto colX = [&] (int k) { return x0 + k * (cw + sp); };

    const int ay = rowA.getY(), ah = rowA.getHeight();
    const int hA = juce::jmin (ah, share (0.28f, ah));
    // Shortens the caption but not its strip, so the knob still starts at hA and a small gap stays
    // between them. The lower row has no such gap.
    const int cA = hA - juce::jmin (hA, juce::jlimit (1, 8, share (0.1f, hA)));
    const auto placeA = [&] (int column, juce::Label& label, juce::Component& knob)
    {
        label.setBounds (colX (column), ay, cw, cA);
        knob.setBounds (colX (column), ay + hA, cw, ah - hA);
    };

    const int by = rowB.getY(), bh = rowB.getHeight();
    const int hB = juce::jmin (bh, share (0.28f, bh));
    // The lower row's order from left to right, which is the same in every layout; it differs from
    // the order of the name table.
    const Knob rowBKnobs[] { inputKnob, hpKnob, lpKnob, mixKnob };
    for (int k = 0; k < 4; ++k)
    {
        knobLabels[rowBKnobs[k]].setBounds (colX (k), by, cw, hB);
        knobs[rowBKnobs[k]].setBounds (colX (k), by + hB, cw, bh - hB);
    }

    if (multiTapLayout)
    {
        placeA (0, knobLabels[timeKnob], knobs[timeKnob]);
        placeA (1, spareLabel, spareKnob);
        placeA (2, knobLabels[lrOffsetKnob], knobs[lrOffsetKnob]);
        placeA (3, knobLabels[fbKnob], knobs[fbKnob]);
    }
    else
    {
        // Here the first column holds sync above clock, so Time moves to the second; LR Offset and
        // FB keep their columns in both branches. With ah = 200 the cell comes to about 143 high:
        // sync and clock get about 61 each, with about 21 between them.
        const int e = juce::jmax (1, share (0.03f, cw));
        auto cell = juce::Rectangle<int> (x0 + e, ay, juce::jmax (0, cw - 2 * e), ah).reduced (0, share (0.09f, ah));
        cell.removeFromBottom (share (0.13f, cell.getHeight()));
        const auto syncPart = cell.removeFromTop (share (0.43f, cell.getHeight()));
        const int inset = share (0.09f, cell.getWidth());
        syncButton.setBounds (syncPart.reduced (inset, 0));
        clockTypeButton.setBounds (cell.removeFromBottom (juce::jmin (cell.getHeight(), syncPart.getHeight())));
        // Swap, shown while ping-pong is on, in the band left free under the clock type.
        const int band = ay + ah - clockTypeButton.getBottom(), gap = share (0.2f, band);
        // Uses the clock button's new bottom edge, so it must follow the line that places it. A
        // fifth of the band is the gap and the rest is the button.
        swapButton.setBounds (cell.getX() + inset, clockTypeButton.getBottom() + gap, juce::jmax (0, cell.getWidth() - 2 * inset),
                              band - gap);
        placeA (1, knobLabels[timeKnob], knobs[timeKnob]);
        placeA (2, knobLabels[lrOffsetKnob], knobs[lrOffsetKnob]);
        placeA (3, knobLabels[fbKnob], knobs[fbKnob]);
    }
    // Runs after both branches, since each puts the Time knob somewhere else. Equal bounds let
    // syncButtonClicked swap the two knobs by visibility alone.
    syncTimeKnob.setBounds (knobs[timeKnob].getBounds());

    // The FB caption shares its strip with xfb and inv at its right end, a gap between them.
    const auto fbx = knobLabels[fbKnob].getX();
    // The three parts are cut from the right and each is capped by what remains, so no width goes
    // negative in a narrow column. With cw = 110 and cA = 24, inv is 25 wide at 85, the gap is 6,
    // xfb is 25 wide at 54, and the caption keeps 54.
    const int bw = juce::jmin (cw, share (1.05f, cA));
    const int g = juce::jmin (cw - bw, share (0.25f, cA));
    const int r = (cw - bw) - g;
    invButton.setBounds (fbx + cw - bw, ay, bw, cA);
    const int xw = juce::jmin (r, bw);
    xfbButton.setBounds (fbx + r - xw, ay, xw, cA);
    // Changes the size and keeps the position that placeA gave the caption, so it has to come
    // after placeA, which would set the full column width again.
    knobLabels[fbKnob].setSize (r - xw, cA);
}
