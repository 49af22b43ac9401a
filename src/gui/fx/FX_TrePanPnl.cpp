/*
 * Builds and runs the panel of a tremolo and pan unit: its controls, their binding to the unit's
 * value tree, its defaults and its layout. One table of knob rows, indexed by the Knob enum, feeds
 * construction, defaults and binding, while a second array gives the letter order in which rows
 * are bound and written. The constructor only creates controls; prepareParams must run before
 * initialize, which writes through the adopted tree. Sync state and clock type then decide which
 * of two overlapping rate knobs shows and what text the synced one draws.
 */
#include "gui/fx/FX_TrePanPnl.h"

#include "gui/fx/FX_TimeFxPanelBase.h"
#include "gui/fx/FxKnobGrid.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/fx/FxValueText.h"
#include "gui/fx/ModFxValueText.h"

namespace
{
using TrePanTheme = QoVorbel4_ColorTheme;

/** The knobs in grid order (FX_TrePanPnl::Knob). */
const std::array<FxKnobRow, 6> trePanKnobRows { {
    { "Rate", "Sets the modulation speed", 'c', 0.5f, false, ModFxValueText::tremoloRate },
    { "Depth", "Sets the modulation depth", 'd', 1.0f, false, ModFxValueText::percent },
    { "Shape", "Controls the shape of the modulation signal", 'g', 0.0f, false, ModFxValueText::hundredths },
    { "StartPos", "Controls the start phase of the modulation signal", 'e', 0.0f, false, ModFxValueText::hundredths },
    { "L-R Ofst", "Controls the offset of modulation signal between left and right", 'f', 0.0f, false, ModFxValueText::hundredths },
    { "Gain", "Sets output gain", 'l', 0.5f, true, FxValueText::signedGainDb },
} };

/** The knobs in letter order, as they are bound: c, d, e, f, g, l. */
constexpr FX_TrePanPnl::Knob trePanLetterOrder[] { FX_TrePanPnl::rate,     FX_TrePanPnl::depth, FX_TrePanPnl::startPos,
                                                   FX_TrePanPnl::lrOffset, FX_TrePanPnl::shape, FX_TrePanPnl::gain };

constexpr float trePanCaptionSize = 0.88f;
constexpr double trePanValueSize = 0.65;

/** The six knobs in letter order: their modulation slots are what a unit preset leaves alone. */
std::vector<FxUnitDefaults::Control> trePanKnobDefaults()
{
    // The third field marks a row with modulation slots. The table is indexed by enum value, so
    // its rows must stay in enum order: the third letter, 'e', comes from startPos, index 3, not
    // from the third row.
    std::vector<FxUnitDefaults::Control> rows;
    for (auto k : trePanLetterOrder)
        rows.push_back ({ trePanKnobRows[(size_t) k].letter, (double) trePanKnobRows[(size_t) k].defaultValue, true });
    return rows;
}

/** Defaults in the order initialize writes them: waveform, sync, clock type, the synced rate
    (whose slots 1 .. 4 are in the tree, written as 0, although its knob uses the free rate's),
    then the knobs. */
std::vector<FxUnitDefaults::Control> trePanDefaults()
{
    // Only 'k' has modulation slots here. Sync starts on (1.0), so a unit with fresh defaults
    // shows the synced rate.
    std::vector<FxUnitDefaults::Control> rows { { 'h', 0.0, false }, { 'i', 1.0, false }, { 'j', 0.0, false },
                                                { 'k', FX_TrePanPnl::syncedRateDefault, true } };
    for (const auto& knob : trePanKnobDefaults())
        rows.push_back (knob);
    return rows;
}

// Truncates rather than rounds, so parts never add up to more than their whole: 0.26 of 198 is
// 51.48 and gives 51.
int trePanShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

FX_TrePanPnl::FX_TrePanPnl (int id, FxDataHandler& fxDataToUse)
    : FX_UnitPanelBase (id, fxDataToUse), waveDisp (minimizeButton, fxDataToUse)
{
    // The base is constructed before waveDisp, so the minimizeButton handed to the display already
    // exists.
    const auto& c = make.colours().colour;
    setUnitIdentity (".fxtp", "TREPAN", 0.85f, 1.1f);

    // Added before waveDisp so that the box is painted behind it; it takes no mouse clicks of its
    // own.
    addAndMakeVisible (waveDispBg);
    waveDispBg.setFill (make.boxColour());
    waveDispBg.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (waveDisp);
    addAndMakeVisible (clockTypeButton);
    clockTypeButton.applySelectorColours (c[TrePanTheme::knobBg]);
    clockTypeButton.fxPanelColorFlag();
    addAndMakeVisible (waveButton);

    for (size_t k = 0; k < knobs.size(); ++k)
        trePanKnobRows[k].make (make, knobLabels[k], knobs[k], trePanCaptionSize, trePanValueSize);

    make.syncToggle (syncButton, "BPM sync");

    make.knob (syncRateKnob, "STime", trePanValueSize);
    // The text reads the knob and the clock type themselves, so that a repaint shows a new type.
    syncRateKnob.valueSlider.textFromValueFunction = [this] (double)
    { return syncedRateText (syncRateKnob.valueSlider.getValue(), clockTypeButton.currentIndex); };

    // Both rate knobs go into the list, so the hidden one already has the right enabled state when
    // sync swaps them. waveDisp stays out because the power hides it instead of disabling it.
    for (auto& label : knobLabels)
        poweredControls.push_back (&label);
    for (auto& knob : knobs)
        poweredControls.push_back (&knob);
    for (auto* control : std::initializer_list<juce::Component*> { &syncRateKnob, &waveButton, &clockTypeButton, &syncButton, &ctrlSeqTarget })
        poweredControls.push_back (control);
}

FX_TrePanPnl::~FX_TrePanPnl() = default;

juce::String FX_TrePanPnl::syncedRateText (double value, int clockIndex)
{
    return FX_TimeFxPanelBase::syncedTimeText (ModFxValueText::tremoloDivisions(), value, clockIndex);
}

void FX_TrePanPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Everything below binds against unitTree and head, so the rack's tree is adopted first.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (auto k : trePanLetterOrder)
        trePanKnobRows[(size_t) k].bind (knobs[(size_t) k], unitTree, head, attacher);

    waveButton.prepareParams (unitTree, attacher, head + "h0");
    // The true after the key agrees with the 1.0 that trePanDefaults gives 'i'; change both
    // together.
    attacher.attachToButton (unitTree, head + "i0", true, syncButton, true);
    clockTypeButton.prepareParams (unitTree, attacher, head + "j0", 0);
    // Its value is the division; its assignments are the free rate's.
    syncRateKnob.prepareParams (unitTree, attacher, head + "k", (float) syncedRateDefault, { 0.0, 8.0, 1.0 }, head + "c");

    // Takes the knob rows alone, not trePanDefaults: the synced rate's assignments are those of
    // "c", which is already among them.
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, trePanKnobDefaults());
    setTrkCtrlSeqPrm (attacher);

    // The follower handles later changes of "i0"; the direct call sets the visibility for the
    // state just bound, even if nothing changes afterwards.
    syncFollower.follow (unitTree, head + "i0");
    syncButtonClicked();
    refreshPowerSoon();
}

void FX_TrePanPnl::initialize()
{
    FxUnitDefaults::write (unitTree, head, trePanDefaults());
}

void FX_TrePanPnl::onoffButtonStateChange()
{
    const bool on = isOn();
    for (auto* control : poweredControls)
        control->setEnabled (on);
    waveDisp.setVisible (on);
}

void FX_TrePanPnl::syncButtonClicked()
{
    // The two rate knobs share one place: nothing is laid out anew.
    const bool synced = syncButton.getToggleState();
    // Exactly one rate knob is visible at a time, and the clock type goes with the synced one.
    // Only the synced text depends on another control, so only that case needs the delayed
    // repaint.
    syncRateKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    knobs[rate].setVisible (! synced);
    if (synced)
        rateRepaint.start (syncRepaintDelayMs, [this] { syncRateKnob.valueSlider.repaint(); });
}

void FX_TrePanPnl::handleCommandMessage (int commandId)
{
    // The knob's own value has not changed, so nothing else would make its text pick up the new
    // clock type.
    if (commandId == ClockTypeButton2::followedCommand)
        rateRepaint.start (clockRepaintDelayMs, [this] { syncRateKnob.valueSlider.repaint(); });
}

void FX_TrePanPnl::resized()
{
    // The frame is laid out before contentBounds is read. While minimised, the controls simply
    // keep their last bounds.
    resizedGlobalItems();
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void FX_TrePanPnl::layOutContent (juce::Rectangle<int> content)
{
    // Margin of 1 to 12 pixels. Content 210 high gives 6.3, so 6, and leaves ah = 198; jmax keeps
    // very small panels from producing negative sizes.
    const int m = juce::jlimit (1, 12, trePanShare (0.03f, content.getHeight()));
    const int ax = content.getX() + m, ay = content.getY() + m;
    const int aw = juce::jmax (content.getWidth() - 2 * m, 0), ah = juce::jmax (content.getHeight() - 2 * m, 0);

    // The top strip: sync over the clock type, the waveform selector, the display in its box.
    const int T = juce::jmin (ah, trePanShare (0.26f, ah));
    // T is the strip's full share and T2 what its controls use, the rest being a gap below. With
    // ah = 198, T is 51, the gap 6 and T2 45.
    const int T2 = T - juce::jmin (T, juce::jlimit (1, 8, trePanShare (0.12f, T)));

    // Each width is capped by what is left of the row, so a narrow panel shrinks controls to zero
    // instead of overlapping them. For T2 = 45 the sync column is 51 wide, with a gap of 3 after
    // it.
    const int sW = juce::jmin (aw, trePanShare (1.15f, T2));
    const int g1 = juce::jmin (aw - sW, trePanShare (0.08f, T2));
    // The clock type's share includes the gap above it: for T2 = 45, cH is 24 and sH 21, gc takes
    // 3, and the selector is 21 high, ending exactly at the strip's bottom.
    const int cH = juce::jmin (T2, trePanShare (0.55f, T2));
    const int sH = T2 - cH;
    const int gc = juce::jmin (cH, trePanShare (0.16f, cH));
    const int i = trePanShare (0.07f, sW);
    syncButton.setBounds (ax + i, ay, juce::jmax (sW - 2 * i, 0), juce::jmax (sH, 0));
    clockTypeButton.setBounds (ax, ay + sH + gc, sW, cH - gc);

    const int x1 = ax + sW + g1, r = aw - sW - g1;
    // Square while there is room; the display box takes the width that remains after it.
    const int wW = juce::jmin (r, T2);
    waveButton.setBounds (x1, ay, wW, T2);

    const int r2 = r - wW;
    const int g2 = juce::jmin (r2, trePanShare (0.1f, T2));
    const int x2 = x1 + wW + g2;
    juce::Path box;
    box.addRoundedRectangle ((float) x2, (float) ay, (float) (r2 - g2), (float) T2, 2.0f);
    waveDispBg.setPath (box);
    // Inset that keeps the waveform inside the rounded box: 2 pixels on each side for T2 = 45.
    const int d = trePanShare (0.06f, T2);
    waveDisp.setBounds (x2 + d, ay + d, juce::jmax (r2 - g2 - 2 * d, 0), juce::jmax (T2 - 2 * d, 0));

    // Two rows of three knobs under their captions; the synced rate lies on the free one.
    const int g3 = juce::jmin (ah - T, juce::jlimit (1, 12, trePanShare (0.05f, T2)));
    // Three columns and two gaps take about 97.7 percent of the width, and gx halves the
    // remainder. For aw = 310 that is 3 × 92 + 2 × 12 = 300, so the grid starts 5 pixels in.
    const int cW = trePanShare (0.299f, aw), cg = trePanShare (0.04f, aw);
    const int gx = ax + (int) ((double) (aw - 2 * cg - 3 * cW) * 0.5);
    FxKnobGrid::layOut (knobLabels.data(), knobs.data(), 3, gx, cW, cg, ay + T + g3, ah - T - g3);
    // Copies the free knob's bounds, so it has to follow the grid layout.
    syncRateKnob.setBounds (knobs[rate].getBounds());
}
