/*
 * Sets up the stop time and Pause controls and hands their switching to the base class. The free
 * and the synced time knob lie on the same spot, and the sync button decides which one shows. The
 * Pause button and its modulation pair are registered as the trigger, which the base hides while a
 * sequencer track is chosen. The constructor registers the controls, prepareParams() binds them,
 * and layOut() places them in three rows.
 */
#include "gui/fx/FX_TapeStopPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
/** Defaults in the order initialize writes them; d1 .. d4 are written though the synced knob
    takes its assignments from c1 .. c4. */
const std::vector<FxUnitDefaults::Control>& tapeStopDefaultRows()
{
    // The values of 'c' and 'd' are repeated as the knob defaults in prepareParams(); change both
    // places together.
    static const std::vector<FxUnitDefaults::Control> rows { { 'e', 0.0, true }, { 'f', 0.0, false }, { 'g', 0.0, false },
                                                             { 'c', 0.5, true }, { 'd', 4.0, true } };
    return rows;
}

const char* const timeTooltip = "Sets the amout of time until tape reel stops";
} // namespace

// The synced knob's text function keeps a reference to this list, so it must be a static and not a
// temporary. The knob's range 0 .. 6 runs from "1/64" to "1/1", and its default 4 is "1/4".
const juce::StringArray& FX_TapeStopPnl::rateNames()
{
    static const juce::StringArray names { "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1" };
    return names;
}

juce::String FX_TapeStopPnl::freeTimeText (double v)
{
    // A curve value of 0 gives 5, and 1 gives 4004.5, cut to 4004.
    return FxValueText::number (std::floor (5.0 + 3999.5 * FxValueText::expCurve20 (v))) + " ms";
}

FX_TapeStopPnl::FX_TapeStopPnl (int id, FxDataHandler& fxDataToUse)
    : FX_TimeFxPanelBase (id, fxDataToUse, ".fxtapestp", "TAPE STOP", 0.77f, 0.65f, tapeStopDefaultRows())
{
    addAndMakeVisible (clockTypeButton);
    make.modPair (pauseModKnobs);
    make.label (timeLabel, "Time", make.textColour(), 0.9f);

    for (auto* knob : { &freeTimeKnob, &syncTimeKnob })
    {
        make.knob (*knob, "Time");
        knob->valueSlider.setTooltip (timeTooltip);
    }

    make.button (syncButton, "sync", {});
    setTimeSync (syncButton, freeTimeKnob, syncTimeKnob, clockTypeButton, rateNames());
    syncButton.setTooltip ("BPM sync");

    make.triggerButton (pauseButton, "Pause", "pause", "Activates the effect");

    setTriggerControl (pauseButton, pauseModKnobs);
    // This assignment replaces the whole list, so a control added to the panel must be named here
    // to follow the power.
    poweredControls = { &timeLabel, &freeTimeKnob, &syncTimeKnob, &clockTypeButton, &syncButton, &pauseButton, &pauseModKnobs };
}

void FX_TapeStopPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    freeTimeKnob.prepareParams (unitTree, attacher, head + "c", 0.5f, { 0.0, 1.0 }, {});
    freeTimeKnob.valueSlider.textFromValueFunction = freeTimeText;

    // The step of 1 keeps the value a whole index into rateNames(). The last argument points to
    // the free knob's letter, so both time knobs share one set of modulation assignments.
    syncTimeKnob.prepareParams (unitTree, attacher, head + "d", 4.0f, { 0.0, 6.0, 1.0 }, head + "c");

    attacher.attachToButton (unitTree, head + "e0", false, pauseButton, true);
    pauseModKnobs.prepareParams (unitTree, attacher, head + "e");
    attacher.attachToButton (unitTree, head + "f0", false, syncButton, true);
    clockTypeButton.prepareParams (unitTree, attacher, head + "g0", 0);

    // Comes last because it reads the sync button's state to choose the visible time knob.
    finishBinding (attacher);
}

void FX_TapeStopPnl::layOut (juce::Rectangle<int> inner)
{
    const int w = inner.getWidth(), h = inner.getHeight(), x0 = inner.getX(), y0 = inner.getY();

    // Row 1: the Pause button's box and its pair's box.
    const int t1 = juce::jmin (h, share (0.41f, h));
    const int h1 = t1 - juce::jmin (t1, juce::jlimit (1, 8, share (0.07f, t1)));
    const int r = juce::jmin (w, share (0.28f, w));
    const juce::Rectangle<int> B (x0, y0, w - r, h1);
    // The one pixel between the boxes is taken from the right one, so the row still ends at the
    // full width.
    const int g = juce::jmin (r, 1);
    const juce::Rectangle<int> Q (x0 + w - r + g, y0, r - g, h1);
    pauseButton.setBounds (B.reduced (share (0.1f, B.getWidth()), share (0.15f, h1)));
    pauseModKnobs.setBounds (Q.reduced (juce::jmax (1, share (0.1f, Q.getWidth())), juce::jmax (1, share (0.08f, h1))));

    // Row 2: sync and clock type.
    const int y1 = y0 + t1;
    const int h2 = juce::jmin (h - t1, share (0.43f, h1));
    const juce::Rectangle<int> L (x0, y1, w, h2);
    const int gap = juce::jmin (h - t1 - h2, share (0.25f, h2));
    const int h3 = h - t1 - h2 - gap, y2 = y1 + h2 + gap;

    auto boxes = triggerBoxes (B, Q);
    boxes.addRoundedRectangle (L.toFloat(), 2.0f);
    // The sequencer message goes in the Pause button's box, which is empty while a track is
    // chosen.
    setBoxes (boxes, B, 0.225f * (float) h1);

    auto S = L.reduced (share (0.05f, w), juce::jmax (1, share (0.18f, h2)));
    syncButton.setBounds (S.removeFromLeft (juce::jmin (S.getWidth(), share (0.3f, S.getWidth()))));
    // The 83 % is of what the sync button left over: in a strip 100 wide, sync takes about 30 and
    // the clock type about 58 of the other 70, leaving about 12 between them.
    clockTypeButton.setBounds (S.removeFromRight (juce::jmin (S.getWidth(), share (0.83f, S.getWidth()))));

    // Row 3: the caption over the time knob (free or synced, one place).
    const int K = juce::jmax (juce::jmin (h3, share (0.99f, h3)), 0);
    const int cx = x0 + share (0.03f, w), cw = juce::jmax (w - 2 * share (0.03f, w), 0);
    const int c = juce::jmin (K, share (0.28f, K));
    const int e = juce::jmin (c, juce::jlimit (1, 8, share (0.1f, c)));
    timeLabel.setBounds (cx, y2, cw, c - e);
    freeTimeKnob.setBounds (cx, y2 + c, cw, K - c);
    // Only one of the two is visible at a time, so switching sync needs no new layout.
    syncTimeKnob.setBounds (freeTimeKnob.getBounds());
}
