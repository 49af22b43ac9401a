/*
 * Adds a tremolo section to the reverb panel base: a pre or post selector, a free and a synced
 * rate knob in one place, a clock type and a depth knob. The constructor hands its default rows to
 * the base and builds the controls; prepareParams binds them between the base's bindSection and
 * finishBinding. The sync toggle's state alone decides which rate knob shows, and syncChanged
 * applies it after construction, after binding and on each later change. The layout fills the
 * right column that the base's two-column layout returns.
 */
#include "gui/fx/FX_TremVerbPnl.h"

#include "gui/fx/FX_TimeFxPanelBase.h"
#include "gui/fx/ModFxValueText.h"

namespace
{
// Shared by the free rate and the depth, both in the rows given to the base and when binding, so
// the two stay equal.
constexpr float tremoloDefault = 0.5f;
/** The synced rate a new unit binds to ("1/4"); initialize writes "1/2". */
constexpr float syncRateBindingDefault = 4.0f;
constexpr double syncRateInitialValue = 3.0;
} // namespace

const juce::StringArray& FX_TremVerbPnl::rateNames()
{
    return ModFxValueText::tremoloDivisions();
}

FX_TremVerbPnl::FX_TremVerbPnl (int id, FxDataHandler& fxDataToUse)
    : FX_ReverbPanelBase (id, fxDataToUse, ".fxtremvrb", "TREMVERB", 0.8f, 1.57f,
                          { { 'm', 0.0, false }, { 'q', 0.0, false }, { 'r', 0.0, false } },
                          { { 'n', (double) tremoloDefault, true }, { 'o', (double) tremoloDefault, true },
                            { 'p', syncRateInitialValue, true } })
{
    // The first list holds the switches, which have no modulation slots; the second holds the two
    // rates and the depth, which have them.
    addSeparator();
    addAndMakeVisible (positionButton);
    positionButton.getButton (0).setButtonText ("Pre");
    positionButton.getButton (1).setButtonText ("Post");
    for (int k = 0; k < 2; ++k)
        positionButton.getButton (k).setTooltip ("Tremolo effect will be applied into pre or post reverb process");
    addAndMakeVisible (clockTypeButton);

    const auto& c = make.colours().colour;
    caption (tremoloLabel, "Tremolo", make.boxColour(), 0.65f);
    tremoloLabel.setJustificationType (juce::Justification::centred);
    caption (tremoloLabels[0], "Rate", c[QoVorbel4_ColorTheme::knobBg], 0.83f);
    caption (tremoloLabels[1], "Depth", c[QoVorbel4_ColorTheme::knobBg], 0.83f);

    valueKnob (freeRateKnob, "Mod Rate", "Sets the tremolo speed");
    valueKnob (depthKnob, "Mod Depth", "Sets the tremolo depth");
    valueKnob (syncRateKnob, "Mod S-Rate", "Sets the tremolo speed");
    // The text reads the knob and the clock type themselves, so that a repaint shows a new type.
    syncRateKnob.valueSlider.textFromValueFunction = [this] (double)
    { return FX_TimeFxPanelBase::syncedTimeText (rateNames(), syncRateKnob.valueSlider.getValue(), clockTypeButton.currentIndex); };

    make.button (syncButton, "sync", "BPM sync");
    // Registering a listener does not call it, hence the direct syncChanged at the end of the
    // constructor.
    syncButton.getToggleStateValue().addListener (&syncListener);
    for (juce::Component* control : std::initializer_list<juce::Component*> { &positionButton, &syncButton, &clockTypeButton })
        poweredControls.push_back (control);
    syncChanged();
}

FX_TremVerbPnl::~FX_TremVerbPnl()
{
    // syncListener is declared after syncButton and so is destroyed before it; without this the
    // button's value would briefly hold a dangling listener.
    syncButton.getToggleStateValue().removeListener (&syncListener);
}

juce::String FX_TremVerbPnl::freeRateText (double v)
{
    // By the formula in the header, 0.5 gives 1996 × 8.798 / 95 + 5 = 189.8, floored to 189
    // hundredths, or 1.89 Hz.
    return ModFxValueText::tremoloRate (v);
}

void FX_TremVerbPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Goes first because the bindings below use unitTree and head.
    bindSection (rackTree, attacher);
    positionButton.prepareParams (unitTree, attacher, head + "m0");

    bindValueKnob (freeRateKnob, 'n', tremoloDefault, freeRateText, attacher);
    bindValueKnob (depthKnob, 'o', tremoloDefault, percentText, attacher);
    // Its text is its own (set by the constructor); its assignments are the free rate's.
    bindValueKnob (syncRateKnob, 'p', syncRateBindingDefault, nullptr, attacher, { 0.0, 8.0, 1.0 }, head + "n");

    attacher.attachToButton (unitTree, head + "q0", false, syncButton, true);
    clockTypeButton.prepareParams (unitTree, attacher, head + "r0", 0);
    // A juce::Value notifies its listeners asynchronously, and not at all if the toggle kept its
    // state, so the visibility is set here directly.
    syncChanged();
    finishBinding (attacher);
}

void FX_TremVerbPnl::syncChanged()
{
    // The two rate knobs share one place: nothing is laid out anew.
    const bool synced = syncButton.getToggleState();
    syncRateKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    freeRateKnob.setVisible (! synced);
}

void FX_TremVerbPnl::handleCommandMessage (int commandId)
{
    // Repaints at once; the slider's value is unchanged, so only this makes its text read the new
    // clock type.
    if (commandId == ClockTypeButton2::followedCommand)
        syncRateKnob.valueSlider.repaint();
}

void FX_TremVerbPnl::layOut (juce::Rectangle<int> inner)
{
    // The base places the reverb section and returns the geometry of the right column, which
    // everything below is measured from.
    const auto right = layOutTwoColumns (inner);
    const int T = right.box.getHeight();

    // The tremolo box: caption and position selector over sync and clock type.
    const int e = share (0.08f, T);
    // The inset e surrounds the box's contents. For T = 60 it is 4, leaving th3 = 52, of which the
    // upper row takes 23.
    const int tx = right.x + e, ty = right.box.getY() + e;
    const int tw3 = juce::jmax (right.width - 2 * e, 0), th3 = juce::jmax (T - 2 * e, 0);
    const int rh = juce::jmin (th3, share (0.46f, th3)), q3 = share (0.01f, tw3);
    const int rw = juce::jmax (tw3 - 2 * q3, 0), rx = tx + q3, sw = juce::jmin (rw, share (0.52f, rw));
    // The selector is aligned right with 52 percent of the row, and the caption gets the rest less
    // one pixel of gap: for rw = 120, 62 and 57.
    positionButton.setBounds (rx + rw - sw, ty, sw, juce::jmax (rh, 0));
    tremoloLabel.setBounds (rx, ty, (rw - sw) - juce::jmin (rw - sw, 1), juce::jmax (rh, 0));

    // The lower row gets what the upper one leaves, after a gap of at least one pixel if there is
    // room. Continuing with T = 60: u = 29, gs = 2, hb = 27.
    const int u = th3 - rh, gs = juce::jmin (u, juce::jmax (share (0.1f, u), 1));
    const int hb = u - gs, ly = ty + rh + gs;
    const int sq = juce::jmin (tw3, share (0.9f, hb)), si = share (0.1f, sq);
    const int gc = juce::jmin (tw3 - sq, share (0.12f, hb)), ci = share (0.14f, hb);
    // For hb = 27, sq is 24 and si 2, so the toggle is 20 by 23; the clock type starts 3 pixels
    // after sq and is 21 high.
    syncButton.setBounds (tx + si, ly + si, juce::jmax (sq - 2 * si, 0), juce::jmax (hb - 2 * si, 0));
    clockTypeButton.setBounds (tx + sq + gc, ly + ci, juce::jmax (tw3 - sq - gc, 0), juce::jmax (hb - 2 * ci, 0));

    // Rate (free or synced, one place) over Depth, centred in the column.
    const int kw = right.columnWidth, xc = right.x + right.width / 2 - kw / 2;
    // A column 41 wide in a width of 130 starts at 65 − 20 = 45 from right.x.
    tremoloLabels[0].setBounds (xc, right.top, kw, right.l2);
    freeRateKnob.setBounds (xc, right.top + right.l1, kw, right.r2 - right.l2);
    // Must follow the free knob's setBounds, whose result it copies.
    syncRateKnob.setBounds (freeRateKnob.getBounds());
    tremoloLabels[1].setBounds (xc, right.secondRowTop, kw, right.l2);
    depthKnob.setBounds (xc, right.secondRowTop + right.l2, kw, right.r2 - right.l2);
}
