/*
 * Checks what four effect panels show, where they place their controls, and what they write to the
 * unit tree and the processor's records. Tests add units through the fixture, reach a control by
 * property suffix or layout name, act on it, and call settle() before reading state that follows
 * with a delay. Knob positions are stored from 0 to 1 under the panel's head plus a suffix such as
 * "c0", and the shown texts are derived from them. Tests that call undo open a new transaction
 * first, so one undo step covers just the action being checked.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_BiquadPnl.h"
#include "gui/fx/FX_DualCombPnl.h"
#include "gui/fx/FX_LadderPnl.h"
#include "gui/fx/FX_VibratoPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

// The biquad, ladder, vibrato and dual comb panels in a real rack, bound to the rack tree of a processor.
namespace
{
using namespace qoguitest;

// Effect ids as passed to addModule and findPanel. The result tables also print them, so a failing
// row starting with 13 concerns the dual comb.
constexpr int vibrato = 9, dualComb = 13, biquad = 15, ladder = 16;

struct FxFilterAndModPanels : ::testing::Test, FxRackFixture
{
    FxFilterAndModPanels() : FxRackFixture (1100, 300) {}

    // The result of findPanel is dereferenced unchecked, so the id must be one for which the rack
    // creates a panel.
    FX_UnitPanelBase& add (int fxId)
    {
        content().addModule (fxId, 1);
        return *content().findPanel (fxId);
    }
    // The inner call passes no template argument, and Panel cannot be deduced from an int, so it
    // resolves to the plain overload above. A panel of another type makes the reference cast throw
    // std::bad_cast, which fails the test at that point.
    template <typename Panel>
    Panel& add (int fxId)
    {
        return dynamic_cast<Panel&> (add (fxId));
    }

    // Panel updates driven by timers become visible only after this has run. Tests use 20 ms after
    // an action and 150 ms after adding a panel whose bound state they go on to read.
    void settle (int ms = 20) { runTimersDueWithin (ms); }
};

/** The slider showing property suffix of a panel. */
juce::Slider& sliderOf (FX_UnitPanelBase& panel, const juce::String& suffix)
{
    // The letter's position in the string is the knob index, so "f0" gives 3. A letter outside the
    // string gives -1, which turns into a huge index after the cast, so callers may pass only c to
    // h here.
    if (auto* comb = dynamic_cast<FX_DualCombPnl*> (&panel))
        return comb->knobs[(size_t) juce::String ("cdefgh").indexOf (suffix.substring (0, 1))].valueSlider;
    if (auto* vib = dynamic_cast<FX_VibratoPnl*> (&panel))
    {
        // These two properties are shown by the boxes and not by knobs, so they must be handled
        // before the letter lookup, whose string ends at f.
        if (suffix == "j0") return vib->hpBox;
        if (suffix == "k0") return vib->lpBox;
        return vib->knobs[(size_t) juce::String ("cdef").indexOf (suffix.substring (0, 1))].valueSlider;
    }
    // Only the ladder has this slider. Asking a biquad panel for "h0" throws from the cast.
    if (suffix == "h0")
        return dynamic_cast<FX_LadderPnl&> (panel).smoothSlider;
    // Biquad and ladder share this base class, so a single lookup serves both: c, d and e are
    // knobs 0, 1 and 2.
    return dynamic_cast<FX_FilterUnitPanelBase&> (panel).knobs[(size_t) juce::String ("cde").indexOf (suffix.substring (0, 1))].valueSlider;
}

/** The control named in a layout row: "display", "selector", "knob n", "caption n", "smooth",
    "smooth caption", "hp", "hp caption", "lp", "lp caption", "strip". */
juce::Component& controlOf (FX_UnitPanelBase& panel, const juce::String& name)
{
    // Reads the index at the end of the name, so "caption 2" gives 2. Names without a number give
    // 0, which the branches for those names do not use.
    const auto n = (size_t) name.getTrailingIntValue();
    if (auto* comb = dynamic_cast<FX_DualCombPnl*> (&panel))
    {
        if (name.startsWith ("knob")) return comb->knobs[n];
        if (name.startsWith ("caption")) return comb->captions[n];
        // Any other name ends up here, so a misspelt control in a dual comb row would be compared
        // with a switch.
        return comb->switches[n];
    }
    if (auto* vib = dynamic_cast<FX_VibratoPnl*> (&panel))
    {
        if (name.startsWith ("knob")) return vib->knobs[n];
        if (name.startsWith ("caption")) return vib->captions[n];
        if (name == "hp") return vib->hpBox;
        if (name == "lp") return vib->lpBox;
        return name == "hp caption" ? vib->hpCaption : vib->lpCaption;
    }
    auto& filter = dynamic_cast<FX_FilterUnitPanelBase&> (panel);
    // Names common to both filter panels are resolved first. The ladder cast comes after them, so
    // that biquad rows never reach it unless they ask for a smooth control.
    if (name == "display") return filter.display;
    if (name == "selector") return *filter.modeButton;
    if (name.startsWith ("knob")) return filter.knobs[n];
    if (name.startsWith ("caption")) return filter.captions[n];
    auto& lad = dynamic_cast<FX_LadderPnl&> (panel);
    // The cast gives both branches a common type, so the conditional yields a reference to the
    // actual control.
    return name == "smooth" ? static_cast<juce::Component&> (lad.smoothSlider) : lad.smoothCaption;
}

// Each panel family declares its own layOutContent, so the call is chosen by the dynamic type. A
// panel outside the three families throws in the last branch.
void layOut (FX_UnitPanelBase& panel, juce::Rectangle<int> content)
{
    if (auto* vib = dynamic_cast<FX_VibratoPnl*> (&panel))
        vib->layOutContent (content);
    else if (auto* comb = dynamic_cast<FX_DualCombPnl*> (&panel))
        comb->layOutContent (content);
    else
        dynamic_cast<FX_FilterUnitPanelBase&> (panel).layOutContent (content);
}

// Asks the slider to format its current value, so the check covers the value-to-text conversion
// and does not depend on a text box having been refreshed.
juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

//==============================================================================
TEST_F (FxFilterAndModPanels, ValueTexts)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        // Slider position from 0 to 1. Rows with a negative value stand before the rows that set
        // the same property, so the fresh text is read before anything has moved that slider.
        double value;
        // Expected text, including its rounding. The gain rows fit 24 * (v - 0.5) dB cut downwards
        // to one decimal: 0.52 gives 0.48 and shows "+0.4 dB", while 0.4999 gives -0.0024 and
        // shows "-0.1 dB". A tiny positive gain still carries its sign, as "+0 dB", but exactly
        // 0.5 shows a plain 0. The vibrato percentages round to nearest instead, so 0.995 shows
        // "100 %".
        const char* text;
    };

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { biquad, "c0", -1, "664.1 Hz" }, { biquad, "d0", -1, "0.9" },      { biquad, "e0", -1, "0 dB" },
        { biquad, "c0", 0, "20 Hz" },     { biquad, "c0", 0.6, "1.33 kHz" }, { biquad, "c0", 1, "22 kHz" },
        { biquad, "d0", 0, "0.1" },       { biquad, "d0", 1, "10" },         { biquad, "e0", 0, "-12 dB" },
        { biquad, "e0", 1, "+12 dB" },    { biquad, "e0", 0.5001, "+0 dB" },

        { ladder, "c0", -1, "22 kHz" },   { ladder, "d0", -1, "0" },         { ladder, "e0", -1, "0" },
        { ladder, "h0", -1, "30%" },      { ladder, "c0", 0.25, "115.3 Hz" }, { ladder, "c0", 0.75, "3.82 kHz" },
        { ladder, "c0", 0.9, "10.92 kHz" }, { ladder, "d0", 0.5, "50" },     { ladder, "e0", 1, "100" },
        { ladder, "h0", 0.5, "50%" },

        { vibrato, "d0", -1, "35 %" },     { vibrato, "c0", 0, "0.1  Hz" },  { vibrato, "c0", 0.25, "0.38 Hz" }, { vibrato, "c0", 0.5, "1.2  Hz" },
        { vibrato, "c0", 0.75, "3.5  Hz" }, { vibrato, "d0", 0.994, "99 %" },
        { vibrato, "e0", 0.995, "100 %" }, { vibrato, "f0", 0.25, "-6 dB" },   { vibrato, "f0", 0.4999, "-0.1 dB" },
        { vibrato, "f0", 0.52, "+0.4 dB" }, { vibrato, "j0", 0, "20 Hz" },    { vibrato, "j0", 0.5, "141.6 Hz" },
        { vibrato, "j0", 0.99, "962.6 Hz" }, { vibrato, "j0", 1, "1 kHz" },    { vibrato, "k0", 1, "20 kHz" },
        { vibrato, "k0", 0, "500 Hz" },   { vibrato, "k0", 0.25, "1.25 kHz" }, { vibrato, "k0", 0.75, "7.95 kHz" },

        { dualComb, "c0", -1, "3.6 ms" }, { dualComb, "e0", -1, "50" },     { dualComb, "h0", -1, "50 %" },
        { dualComb, "c0", 0, "1 ms" },    { dualComb, "c0", 0.5, "7.22 ms" }, { dualComb, "c0", 1, "35 ms" },
        { dualComb, "f0", 0, "-100" },    { dualComb, "f0", 0.25, "-50" },  { dualComb, "f0", 0.5, "0" },
        { dualComb, "f0", 0.501, "+0" },  { dualComb, "f0", 1, "+100" },    { dualComb, "g0", 0.4999, "-0.1 dB" },
        { dualComb, "g0", 0.75, "+6 dB" },
    };

    for (const auto& row : rows)
    {
        auto& slider = sliderOf (add (row.fxId), row.suffix);
        // Negative rows skip the write, so the slider keeps the value that binding gave it.
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }

    // Digits are cut at the unit's edge, not rounded up into the next unit.
    const auto at = [] (double hz) { return (std::log (hz) - 2.998229153752578) / 7.0006140321003025; };
    // The lambda inverts hz = exp (7.0006 * v + 2.9982), which runs from about 20 Hz at 0 to about
    // 22 kHz at 1. Rounding 999.97 to one decimal would give 1000.0 Hz, so this value tells
    // cutting from rounding. The same holds for the fresh biquad: 0.5 is about 664.17 Hz and shows
    // "664.1 Hz".
    EXPECT_EQ (FX_FilterUnitPanelBase::cutoffText (at (999.97)), "999.9 Hz");
    EXPECT_EQ (FX_FilterUnitPanelBase::cutoffText (at (1000.001)), "1 kHz");
}

TEST_F (FxFilterAndModPanels, ALongSwitchChangesOnlyItsCombsDelayText)
{
    auto& comb = add<FX_DualCombPnl> (dualComb);
    // triggerClick posts the click instead of performing it at once, so the results can be read
    // only after settle().
    comb.switches[0].triggerClick();
    settle();
    // The knob has not moved. The same position read 3.6 ms in the short range, as knob 1 still
    // does, so the text must have been refreshed by the switch alone.
    EXPECT_EQ (shownText (comb.knobs[0].valueSlider), "23.94 ms");
    EXPECT_EQ (shownText (comb.knobs[1].valueSlider), "3.6 ms");
    EXPECT_EQ ((double) comb.unitTree[comb.head + "i0"], 1.0);
    // In the long range the top of the knob is 300 ms instead of 35 ms, and the middle is 55.69 ms
    // instead of 7.22 ms.
    comb.knobs[0].valueSlider.setValue (1.0);
    EXPECT_EQ (shownText (comb.knobs[0].valueSlider), "300 ms");
    comb.knobs[0].valueSlider.setValue (0.5);
    EXPECT_EQ (shownText (comb.knobs[0].valueSlider), "55.69 ms");
}

TEST_F (FxFilterAndModPanels, ControlBoundsInTheContent)
{
    struct Row
    {
        int fxId;
        // Area handed to the layout, as x, y, width and height. Some rows start at x 60, so a
        // layout that ignored the origin of its content would fail them.
        juce::Rectangle<int> content;
        const char* control;
        juce::Rectangle<int> bounds;
    };
    // At 300 by 100 the three filter knobs start at x 4, 104 and 204, one third of the width
    // apart. The selector is 290 wide in the biquad but 176 in the ladder, where the smooth slider
    // shares its row. The dual comb fills three columns by two rows, so knob 4 sits in the middle
    // of the second row. The empty content rows require sizes to stop at zero and not go negative.
    const Row rows[] {
        { ladder, { 0, 0, 300, 100 }, "display", { 4, 4, 292, 36 } },
        { ladder, { 0, 0, 300, 100 }, "selector", { 5, 44, 176, 12 } },
        { ladder, { 0, 0, 300, 100 }, "smooth caption", { 190, 48, 101, 1 } },
        { ladder, { 0, 0, 300, 100 }, "smooth", { 190, 49, 101, 3 } },
        { ladder, { 0, 0, 300, 100 }, "caption 1", { 104, 62, 91, 8 } },
        { ladder, { 0, 0, 300, 100 }, "knob 0", { 4, 71, 91, 25 } },
        { ladder, { 0, 0, 300, 100 }, "knob 1", { 104, 71, 91, 25 } },
        { ladder, { 0, 0, 300, 100 }, "knob 2", { 204, 71, 91, 25 } },
        { ladder, { 60, 0, 340, 190 }, "display", { 66, 6, 328, 69 } },
        { ladder, { 60, 0, 340, 190 }, "selector", { 68, 82, 196, 24 } },
        { ladder, { 60, 0, 340, 190 }, "smooth caption", { 277, 86, 111, 6 } },
        { ladder, { 60, 0, 340, 190 }, "smooth", { 277, 92, 111, 10 } },
        { ladder, { 60, 0, 340, 190 }, "knob 0", { 67, 135, 102, 49 } },
        { ladder, { 60, 0, 340, 190 }, "knob 2", { 291, 135, 102, 49 } },
        { biquad, { 0, 0, 300, 100 }, "display", { 4, 4, 292, 36 } },
        { biquad, { 0, 0, 300, 100 }, "selector", { 5, 44, 290, 12 } },
        { biquad, { 0, 0, 300, 100 }, "knob 1", { 104, 71, 91, 25 } },
        { vibrato, { 0, 0, 200, 300 }, "hp caption", { 14, 24, 26, 29 } },
        { vibrato, { 0, 0, 200, 300 }, "hp", { 41, 24, 55, 29 } },
        { vibrato, { 0, 0, 200, 300 }, "lp caption", { 104, 24, 26, 29 } },
        { vibrato, { 0, 0, 200, 300 }, "lp", { 131, 24, 55, 29 } },
        { vibrato, { 0, 0, 200, 300 }, "caption 1", { 105, 80, 87, 26 } },
        { vibrato, { 0, 0, 200, 300 }, "knob 0", { 9, 108, 87, 75 } },
        { vibrato, { 0, 0, 200, 300 }, "caption 2", { 9, 188, 87, 28 } },
        { vibrato, { 0, 0, 200, 300 }, "knob 3", { 105, 216, 87, 75 } },
        { dualComb, { 0, 0, 300, 100 }, "switch 0", { 8, 6, 87, 14 } },
        { dualComb, { 0, 0, 300, 100 }, "switch 2", { 204, 6, 87, 14 } },
        { dualComb, { 0, 0, 300, 100 }, "caption 1", { 106, 26, 87, 8 } },
        { dualComb, { 0, 0, 300, 100 }, "knob 2", { 204, 35, 87, 25 } },
        { dualComb, { 0, 0, 300, 100 }, "caption 3", { 8, 63, 87, 9 } },
        { dualComb, { 0, 0, 300, 100 }, "knob 4", { 106, 72, 87, 25 } },
        { dualComb, { 60, 0, 340, 190 }, "switch 1", { 181, 12, 98, 25 } },
        { dualComb, { 60, 0, 340, 190 }, "knob 0", { 70, 67, 98, 48 } },
        { dualComb, { 60, 0, 340, 190 }, "knob 5", { 292, 137, 98, 48 } },
        { dualComb, { 0, 0, 0, 0 }, "knob 3", { 1, 1, 0, 0 } },
        { dualComb, { 0, 0, 0, 0 }, "switch 2", { 1, 1, 0, 0 } },
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        // Calling the layout directly makes the expected numbers independent of the size the rack
        // gave the panel.
        layOut (panel, row.content);
        EXPECT_EQ (controlOf (panel, row.control).getBounds(), row.bounds) << row.fxId << ' ' << row.control << ' ' << row.content.toString();
    }
}

//==============================================================================
TEST_F (FxFilterAndModPanels, BiquadGainIsUsableOnlyInTheModesWithAGainWhateverThePower)
{
    auto& panel = add<FX_BiquadPnl> (biquad);
    settle (150);
    // Knob 2 is the one bound to "e0", the gain.
    auto& gain = panel.knobs[2];
    EXPECT_EQ (panel.modeButton->getLitButton(), 0);
    EXPECT_FALSE (gain.isEnabled()) << "LP";
    EXPECT_FALSE (panel.captions[2].isEnabled());

    panel.modeButton->getButton (5).triggerClick(); // BELL
    settle();
    EXPECT_TRUE (gain.isEnabled());
    EXPECT_TRUE (panel.captions[2].isEnabled());
    // The mode is stored as the index of the lit button, and as a number that reads back as 5.0.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "f0"], 5.0);

    // Switching the power off disables knob 0 and hides the display, but the gain knob must keep
    // the state its mode gave it. A general enable or disable of all knobs on a power change would
    // break this.
    panel.powerButton.setToggleState (false, juce::sendNotification);
    settle();
    EXPECT_FALSE (panel.knobs[0].isEnabled());
    EXPECT_FALSE (panel.display.isVisible());
    EXPECT_TRUE (gain.isEnabled()) << "the mode decides, not the power";
    panel.powerButton.setToggleState (true, juce::sendNotification);
    settle();
    EXPECT_TRUE (gain.isEnabled());

    // Separates the NOTCH click from the earlier clicks and power changes, so the undo below
    // returns to BELL and goes no further back.
    undo.beginNewTransaction();
    panel.modeButton->getButton (3).triggerClick(); // NOTCH
    settle();
    EXPECT_FALSE (gain.isEnabled());

    undo.undo();
    // The lit button and the gain's enabled state follow the restored tree value, so they are read
    // only after the timers have run.
    settle();
    EXPECT_EQ (panel.modeButton->getLitButton(), 5) << "an undo relights the previous mode";
    EXPECT_TRUE (gain.isEnabled());
}

TEST_F (FxFilterAndModPanels, ADragOnTheDisplayWritesCutoffAndTheModesSecondKnobUndoably)
{
    auto& panel = add<FX_BiquadPnl> (biquad);
    settle (150);
    // The press position is computed from the display's size, so the display needs known,
    // non-empty bounds first.
    panel.layOutContent ({ 0, 0, 300, 190 });
    panel.modeButton->getButton (4).triggerClick(); // LO
    settle();
    // The mode click stays outside this transaction, so undoing the press leaves the shelf mode
    // selected.
    undo.beginNewTransaction();

    auto& display = panel.display;
    const juce::Point<float> to (0.25f * (float) display.getWidth(), 0.25f * (float) display.getHeight());
    // A press alone already writes the values, without any drag event. The horizontal fraction
    // becomes the cutoff, and the vertical one is inverted because y grows downwards: a quarter
    // from the top gives 1 - 0.25 = 0.75.
    display.mouseDown (mouseEvent (display, {}, to, to));
    settle();
    EXPECT_NEAR ((double) panel.unitTree[panel.head + "c0"], 0.25, 0.02);
    EXPECT_NEAR ((double) panel.unitTree[panel.head + "e0"], 0.75, 0.02);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "d0"], 0.5) << "Q untouched in a shelf mode";

    // One undo step must restore both properties, so the two writes have to share a transaction.
    // The tree itself is read here, so no settle() is needed.
    undo.undo();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "e0"], 0.5);

    // The ladder's second knob is its resonance; beyond the corner both stay in range.
    auto& lad = add<FX_LadderPnl> (ladder);
    settle (150);
    lad.layOutContent ({ 0, 0, 300, 190 });
    // The point lies above and to the left of the display. Unclamped it would give a negative
    // cutoff and a resonance above 1, but the stored values must stop at 0 and 1.
    lad.display.mouseDown (mouseEvent (lad.display, {}, { -50.0f, -50.0f }, { -50.0f, -50.0f }));
    settle();
    EXPECT_EQ ((double) lad.unitTree[lad.head + "c0"], 0.0);
    EXPECT_EQ ((double) lad.unitTree[lad.head + "d0"], 1.0);
}

//==============================================================================
TEST_F (FxFilterAndModPanels, InitializeWritesEveryDefaultAsADoubleWithoutUndo)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
    };
    // Defaults written as floats are widened here in the same way, because (double) 0.3f is about
    // 0.30000001 and would not compare equal to the literal 0.3.
    const Row rows[] { { biquad, "f0", 0.0 }, { biquad, "c0", 0.5 }, { biquad, "d0", 0.5 }, { biquad, "e4", 0.0 },
                       { biquad, "0", 0.0 },  { ladder, "h0", (double) 0.3f }, { ladder, "c0", 1.0 },
                       { ladder, "d0", 0.0 }, { ladder, "e3", 0.0 }, { ladder, "a0", 1.0 },
                       { vibrato, "d0", (double) 0.35f }, { vibrato, "j0", 0.0 }, { vibrato, "k0", 1.0 },
                       { vibrato, "f4", 0.0 }, { dualComb, "c0", (double) 0.3f }, { dualComb, "k0", 0.0 },
                       { dualComb, "h4", 0.0 } };

    for (int fxId : { biquad, ladder, vibrato, dualComb })
    {
        auto& panel = add (fxId);
        panel.unitTree.setProperty (panel.head + "c0", 0.9, &undo);
        panel.unitTree.setProperty (panel.head + "f0", 2.0, &undo);
        // Closes the transaction holding the two edits, so anything initialize() recorded would
        // form a separate step.
        undo.beginNewTransaction();
        panel.initialize();
        // Had initialize() been recorded, this would revert it and bring 0.9 back. As it is not,
        // the undo reaches the edits above instead, and 0.9 does not return either way. The check
        // is therefore for "not 0.9" and not for a particular default.
        undo.undo();
        EXPECT_NE ((double) panel.unitTree[panel.head + "c0"], 0.9) << fxId << " undo does not restore";
    }

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        panel.initialize();
        const auto stored = panel.unitTree[panel.head + row.suffix];
        // The type needs its own check, since the cast in the next comparison would also accept an
        // integer or a string holding the same number.
        EXPECT_TRUE (stored.isDouble()) << row.fxId << row.suffix;
        EXPECT_EQ ((double) stored, row.value) << row.fxId << row.suffix;
    }
}

TEST_F (FxFilterAndModPanels, BindingAFreshUnitLeavesTheRecordsAsTheyStarted)
{
    auto& data = editor.processor.fxDataHandler;
    add (biquad);
    add (ladder);
    add (vibrato);
    add (dualComb);
    // Gives the timers time to carry the bound values into the records. Comparing earlier could
    // pass merely because nothing had been written yet.
    settle (150);

    // Default-constructed records serve as the reference, so a changed default in the struct must
    // be matched by the panel's default. The comparisons are exact, so even a small conversion
    // difference between tree and record fails.
    const DuCombData freshComb;
    EXPECT_EQ (data.duComb.longRange1, freshComb.longRange1);
    EXPECT_EQ (data.duComb.longRange2, freshComb.longRange2);
    EXPECT_EQ (data.duComb.crossFeedback, freshComb.crossFeedback);
    for (auto field : { &DuCombData::time1, &DuCombData::time2, &DuCombData::feedback, &DuCombData::tone,
                        &DuCombData::outGain, &DuCombData::mix })
        EXPECT_EQ ((data.duComb.*field).value, (freshComb.*field).value);

    const VibratoData freshVibrato;
    EXPECT_EQ (data.vibrato.hpCutoff, freshVibrato.hpCutoff);
    EXPECT_EQ (data.vibrato.lpCutoff, freshVibrato.lpCutoff);
    EXPECT_EQ (data.vibrato.rate.value, freshVibrato.rate.value);
    EXPECT_EQ (data.vibrato.depth.value, freshVibrato.depth.value);
    EXPECT_EQ (data.vibrato.width.value, freshVibrato.width.value);
    EXPECT_EQ (data.vibrato.outGain.value, freshVibrato.outGain.value);

    const BiquadData freshBiquad;
    EXPECT_EQ (data.biquad.filterType, freshBiquad.filterType);
    EXPECT_EQ (data.biquad.cutoff.value, freshBiquad.cutoff.value);
    EXPECT_EQ (data.biquad.q.value, freshBiquad.q.value);
    EXPECT_EQ (data.biquad.gain.value, freshBiquad.gain.value);

    const LadderData freshLadder;
    EXPECT_EQ (data.ladder.filterMode, freshLadder.filterMode);
    EXPECT_EQ (data.ladder.smooth, freshLadder.smooth);
    EXPECT_EQ (data.ladder.cutoff.value, freshLadder.cutoff.value);
    EXPECT_EQ (data.ladder.resonance.value, freshLadder.resonance.value);
    EXPECT_EQ (data.ladder.drive.value, freshLadder.drive.value);
}

TEST_F (FxFilterAndModPanels, PresetExclusionsAreTheKnobsModulationSlots)
{
    for (int fxId : { biquad, ladder })
    {
        auto& panel = add (fxId);
        // A value different from the preset's, so that keeping it and overwriting it can be told
        // apart.
        panel.unitTree.setProperty (panel.head + "d2", 0.4, nullptr);
        juce::ValueTree preset ("Preset");
        // Preset properties carry the bare suffix without the panel's head, and their values are
        // strings, so loading has to map the names, and reading back as double must give the
        // number.
        preset.setProperty ("d0", "0.9", nullptr);
        preset.setProperty ("d2", "0", nullptr);
        preset.setProperty ("f0", "2", nullptr);
        panel.loadUnitStateFromVt (preset);
        EXPECT_EQ ((double) panel.unitTree[panel.head + "d0"], 0.9) << fxId;
        // The preset does contain "d2", so 0.4 survives only if loading skips that property on
        // purpose.
        EXPECT_EQ ((double) panel.unitTree[panel.head + "d2"], 0.4) << fxId;
        // The selector follows the loaded "f0" through the timers, so the tree values can be
        // checked at once but the lit button only now.
        settle();
        EXPECT_EQ (dynamic_cast<FX_FilterUnitPanelBase&> (panel).modeButton->getLitButton(), 2) << fxId << " a preset relights the mode";
    }
}
} // namespace
