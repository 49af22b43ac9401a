/*
 * Drives the five modulation effect panels through their common base class and checks value texts,
 * the swap of free and synced rate, defaults, presets, power and layout. Each panel is bound to
 * its own child of the rack tree, whose property names are the panel's head plus a letter and a
 * digit, such as F_C4_l0. Widgets, tree and the processor's records are three separate views of a
 * unit, so a test changes one and reads another. Updates between them may wait for timers, hence
 * the settle calls before reading.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_BBPFlangerPnl.h"
#include "gui/fx/FX_ChorusPnl.h"
#include "gui/fx/FX_FlangerPnl.h"
#include "gui/fx/FX_PhaserPnl.h"
#include "gui/fx/FX_TriChorusPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

// The chorus, flanger, BBP flanger and phaser panels in a real rack, bound to the rack tree of a
// processor.
namespace
{
using namespace qoguitest;

constexpr int chorus = 7, triChorus = 8, flanger = 10, bbp = 11, phaser = 12;
/** The units with a waveform selector and an "inv" toggle. */
constexpr int modUnits[] { chorus, flanger, bbp, phaser };
// Tests that touch the waveform selector or the "inv" toggle must loop over modUnits or skip
// triChorus, which has neither.
constexpr int allUnits[] { chorus, triChorus, flanger, bbp, phaser };

struct FxModPanels : ::testing::Test, FxRackFixture
{
    FxModPanels() : FxRackFixture (1100, 300) {}

    // Asks the rack for unit fxId and returns its panel. The panel found must derive from
    // FX_ModFxPanelBase, because the result of the cast is dereferenced directly.
    FX_ModFxPanelBase& add (int fxId)
    {
        content().addModule (fxId, 1);
        return *dynamic_cast<FX_ModFxPanelBase*> (content().findPanel (fxId));
    }

    // Call this between an action and the checks on its outcome. The default of 20 ms is for quick
    // updates; slower ones pass a longer time.
    void settle (int ms = 20) { runTimersDueWithin (ms); }
};

/** The slider showing property suffix of a panel: "c0" .. "h0" the knobs, "n0" the synced rate,
    else the top row's boxes in order. */
juce::Slider& sliderOf (FX_ModFxPanelBase& panel, const juce::String& suffix)
{
    // The position of the letter is the knob's index: "f0" is at 3, so it gives knobs[3], while
    // "j0" is not found and goes on to the cases below.
    const auto knob = juce::String ("cdefgh").indexOf (suffix.substring (0, 1));
    if (knob >= 0)
        return panel.knobs[(size_t) knob].valueSlider;
    if (suffix == "n0")
        return panel.syncRateKnob.valueSlider;
    // Everything but "j0" ends up at the second box, a mistyped suffix included. The suffix "l0"
    // means that box on the chorus and triChorus only; on the flanger, bbp and phaser the property
    // l0 is the sync switch.
    return panel.boxSliders[suffix == "j0" ? 0 : 1];
}

// Goes through the slider's own value formatter, so the result does not depend on whether the
// slider is visible.
juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

//==============================================================================
TEST_F (FxModPanels, ValueTexts)
{
    // The value is a slider position, not the unit shown. Gain g0 of bbp is linear over 24 dB:
    // 0.51 × 24 - 12 = 0.24, shown as "+0.2 dB", and 0.5001 gives "+0 dB" where exactly 0.5 gives
    // "0 dB". The chorus's l0 is geometric: 0.5 gives the root of 800 × 20000, which is 4 kHz. The
    // phaser's j0 counts steps, with 4 + 2 × j0 as its text.
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
        const char* text;
    };

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { phaser, "c0", -1, "1.3  Hz" }, { phaser, "d0", -1, "1 kHz" },   { phaser, "e0", -1, "80 %" },
        { phaser, "f0", -1, "15" },      { phaser, "g0", -1, "0 %" },     { phaser, "h0", -1, "100 %" },
        { phaser, "j0", -1, "4" },       { phaser, "j0", 1, "6" },        { phaser, "j0", 2, "8" },
        { phaser, "j0", 3, "10" },       { phaser, "j0", 4, "12" },       { phaser, "d0", 0.75, "3.62 kHz" },
        { phaser, "d0", 0, "100 Hz" },   { phaser, "c0", 0, "0.05 Hz" },  { phaser, "c0", 0.5, "2.23 Hz" },
        { phaser, "c0", 0.8, "12.72Hz" }, { phaser, "n0", -1, "1/2" },    { phaser, "n0", 0, "128/1" },
        { phaser, "n0", 13, "1/64" },

        { flanger, "c0", -1, "0.2  Hz" }, { flanger, "d0", -1, "1.6 ms" }, { flanger, "e0", -1, "90 %" },
        { flanger, "f0", -1, "70" },      { flanger, "j0", -1, "43.8 Hz" }, { flanger, "d0", 1, "7 ms" },
        { flanger, "d0", 0, "0.5 ms" },   { flanger, "j0", 0, "20 Hz" },    { flanger, "j0", 1, "1 kHz" },
        { flanger, "c0", 0, "0.05 Hz" },

        { bbp, "c0", -1, "0.48 Hz" }, { bbp, "d0", -1, "50 %" },    { bbp, "e0", -1, "70" },
        { bbp, "g0", -1, "0 dB" },    { bbp, "h0", -1, "50 %" },    { bbp, "j0", -1, "20 Hz" },
        { bbp, "c0", 0, "0.05 Hz" },  { bbp, "c0", 0.5, "1.87 Hz" }, { bbp, "c0", 1, "10   Hz" },
        { bbp, "g0", 0, "-12 dB" },   { bbp, "g0", 0.51, "+0.2 dB" }, { bbp, "g0", 1, "+12 dB" },
        { bbp, "g0", 0.5001, "+0 dB" },

        { chorus, "c0", -1, "1.69 Hz" }, { chorus, "d0", -1, "3 ms" },  { chorus, "e0", -1, "40 %" },
        { chorus, "f0", -1, "0" },       { chorus, "g0", -1, "100 %" }, { chorus, "j0", -1, "30 Hz" },
        { chorus, "l0", -1, "18 kHz" },  { chorus, "d0", 0.5, "5.2 ms" }, { chorus, "d0", 0, "2 ms" },
        { chorus, "d0", 1, "20 ms" },    { chorus, "c0", 0, "0.1  Hz" }, { chorus, "c0", 0.5, "0.64 Hz" },
        { chorus, "j0", 0.5, "141.6 Hz" }, { chorus, "l0", 0, "800 Hz" }, { chorus, "l0", 1, "20 kHz" },
        { chorus, "l0", 0.5, "4 kHz" },

        { triChorus, "c0", -1, "50 %" },  { triChorus, "f0", -1, "2    Hz" }, { triChorus, "f0", 0, "0.1  Hz" },
        { triChorus, "f0", 0.5, "0.86 Hz" }, { triChorus, "j0", -1, "50 Hz" }, { triChorus, "l0", -1, "7 kHz" },
        { triChorus, "j0", 0, "20 Hz" },  { triChorus, "j0", 1, "1 kHz" },    { triChorus, "l0", 0, "800 Hz" },
        { triChorus, "l0", 1, "20 kHz" },
    };

    // Keep a control's -1 row ahead of its rows with a value, so that the default is read before
    // setValue moves the slider.
    for (const auto& row : rows)
    {
        auto& slider = sliderOf (add (row.fxId), row.suffix);
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }
}

TEST_F (FxModPanels, SyncSwapsTheRateKnobsAndTheClockTypeReachesTheText)
{
    for (int fxId : { phaser, flanger, bbp })
    {
        auto& panel = add (fxId);
        settle();
        EXPECT_TRUE (panel.knobs[0].isVisible()) << fxId;
        EXPECT_FALSE (panel.syncRateKnob.isVisible()) << fxId;

        // A triggered click is delivered asynchronously, so the tree and the visibility may be
        // read only after settling.
        panel.syncButton.triggerClick();
        settle();
        EXPECT_EQ ((double) panel.unitTree[panel.head + "l0"], 1.0) << fxId;
        EXPECT_FALSE (panel.knobs[0].isVisible()) << fxId;
        EXPECT_TRUE (panel.syncRateKnob.isVisible()) << fxId;
        EXPECT_TRUE (panel.clockTypeButton.isVisible()) << fxId;
        // The two rate knobs share one place, so swapping them needs visibility alone and no new
        // layout.
        EXPECT_EQ (panel.syncRateKnob.getBounds(), panel.knobs[0].getBounds()) << fxId;
        EXPECT_EQ (shownText (panel.syncRateKnob.valueSlider), "1/2") << fxId;

        panel.clockTypeButton.getButton (1).triggerClick();
        // Allows 250 ms instead of 20 for the clock type to get from the selector to the text,
        // where the same division 1/2 gains a T.
        settle (250);
        EXPECT_EQ (shownText (panel.syncRateKnob.valueSlider), "1/2T") << fxId;

        // A modulation set on the free rate shows on the synced one. The slot has a source: a
        // slot without one sets its depth to 0 when it links to the editor, a second after binding.
        panel.knobs[0].slots[0].assignMenuResult (2);
        panel.knobs[0].slots[0].depthKnob.setValue (0.7);
        settle();
        // The comparison is exact: it would fail if the depth were narrowed to float on its way
        // from one knob to the other.
        EXPECT_EQ (panel.syncRateKnob.slots[0].depthKnob.getValue(), 0.7) << fxId;

        panel.unitTree.setProperty (panel.head + "l0", 0.0, nullptr);
        settle();
        EXPECT_TRUE (panel.knobs[0].isVisible()) << fxId << " the rate pair follows l0 from any source";
    }
}

TEST_F (FxModPanels, AStoredSyncShowsTheSyncedRateWithinAFractionOfASecond)
{
    for (int fxId : { bbp, flanger, phaser })
    {
        const juce::String head = fxId == bbp ? "F_C4_" : fxId == flanger ? "F_C3_" : "F_C5_";
        juce::ValueTree unit (head);
        unit.setProperty (head + "l0", 1.0, nullptr);
        // The unit must be in the rack tree before its panel is added. The panel then meets l0 as
        // stored state and not as a change, so it has to read the value while binding instead of
        // waiting for a notification.
        fxTree().appendChild (unit, nullptr);
        auto& panel = add (fxId);
        settle (100);
        EXPECT_TRUE (panel.syncRateKnob.isVisible()) << fxId;
        EXPECT_FALSE (panel.knobs[0].isVisible()) << fxId;
    }
}

//==============================================================================
TEST_F (FxModPanels, InitializeWritesEveryDefaultAsADoubleWithoutUndo)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
    };
    // Expected values written as a float cast to double are exact: (double) 0.41f differs from
    // 0.41, and the check below allows no tolerance. The phaser's n0 of 8 is the "1/2" seen in the
    // value texts: step 0 is 128/1 and each step halves it, so 128 / 2^8 = 1/2.
    const Row rows[] {
        { phaser, "n0", 8.0 },  { phaser, "c0", (double) 0.41f }, { phaser, "j0", 0.0 }, { phaser, "h4", 0.0 },
        { flanger, "c0", (double) 0.3f }, { flanger, "i0", 1.0 }, { flanger, "j0", (double) 0.2f },
        { bbp, "g0", 0.5 }, { bbp, "i0", 0.0 }, { chorus, "i0", 0.0 }, { chorus, "l0", (double) 0.96731f },
        { chorus, "j0", (double) 0.1033f }, { triChorus, "f0", (double) 0.7f }, { triChorus, "l0", (double) 0.674f },
    };

    for (int fxId : modUnits)
    {
        auto& panel = add (fxId);
        panel.unitTree.setProperty (panel.head + "c0", 0.9, &undo);
        panel.unitTree.setProperty (panel.head + "i0", 2.0, &undo);
        // Closes the setup writes as a transaction of their own. If initialize() recorded its
        // writes, undo() would take back those and bring 0.9 back. As it records none, undo()
        // reverts the setup instead, and c0 returns to what it was before 0.9.
        undo.beginNewTransaction();
        panel.initialize();
        EXPECT_NE ((double) panel.unitTree[panel.head + "i0"], 2.0) << fxId << " the waveform is reset";
        undo.undo();
        EXPECT_NE ((double) panel.unitTree[panel.head + "c0"], 0.9) << fxId << " undo does not restore";
    }

    auto& tri = add (triChorus);
    tri.initialize();
    // A reset must not create properties for controls that this unit lacks.
    EXPECT_FALSE (tri.unitTree.hasProperty (tri.head + "i0"));
    EXPECT_FALSE (tri.unitTree.hasProperty (tri.head + "k0"));

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        panel.initialize();
        const auto stored = panel.unitTree[panel.head + row.suffix];
        // The type needs a check of its own, since an int or a string in the var would convert and
        // could still pass the comparison of values.
        EXPECT_TRUE (stored.isDouble()) << row.fxId << row.suffix;
        EXPECT_EQ ((double) stored, row.value) << row.fxId << row.suffix;
    }
}

TEST_F (FxModPanels, BindingAnEmptyUnitLeavesTheRecordAsItWas)
{
    auto& fx = editor.processor.fxDataHandler;
    // Flattens a unit's record to floats so that one vector comparison covers the listed fields.
    // The records differ in their fields, so each unit has its own list, and an id matched by none
    // of the tests is read as the phaser.
    const auto snapshot = [&fx] (int fxId) -> std::vector<float>
    {
        if (fxId == chorus)
        {
            const auto& r = fx.chorus;
            return { (float) r.waveform, r.hpCutoff, r.lpCutoff, (float) r.invertFeedback, r.rate.value, r.delay.value,
                     r.depth.value, r.feedback.value, r.width.value, r.mix.value };
        }
        if (fxId == flanger)
        {
            const auto& r = fx.flanger;
            return { (float) r.waveform, r.hpCutoff, (float) r.syncOn, (float) r.clockType, r.syncDivision.value,
                     r.rate.value, r.delay.value, r.depth.value, r.feedback.value, r.width.value, r.mix.value };
        }
        if (fxId == bbp)
        {
            const auto& r = fx.bbpFlanger;
            return { (float) r.waveform, r.hpCutoff, (float) r.syncOn, (float) r.clockType, r.syncDivision.value,
                     r.rate.value, r.depth.value, r.feedback.value, r.width.value, r.outGain.value, r.mix.value };
        }
        if (fxId == triChorus)
        {
            const auto& r = fx.triChorus;
            return { r.hpCutoff, r.lpCutoff, r.depthLeft.value, r.depthCenter.value, r.depthRight.value, r.rate.value,
                     r.width.value, r.mix.value };
        }
        const auto& r = fx.phaser;
        return { (float) r.waveform, (float) r.stages, (float) r.syncOn, (float) r.clockType, r.syncDivision.value,
                 r.rate.value, r.center.value, r.depth.value, r.feedback.value, r.width.value, r.mix.value };
    };

    for (int fxId : allUnits)
    {
        // Taken before the panel exists and compared after settling, so a default pushed into the
        // record by a timer after binding is caught too.
        const auto before = snapshot (fxId);
        add (fxId);
        settle();
        EXPECT_EQ (snapshot (fxId), before) << fxId;
    }
}

TEST_F (FxModPanels, AUnitPresetTakesTheValuesAndKeepsTheAssignments)
{
    struct Exposed : FX_ModFxPanelBase
    {
        static const std::vector<juce::String>& of (FX_ModFxPanelBase& p) { return static_cast<Exposed&> (p).excludedPresetKeys; }
    };

    // The vector comparison respects order: four fixed keys, then c1 to c4, d1 to d4 and so on up
    // to h4, which makes 4 + 6 × 4 = 28. Digit 0 is a knob's value and stays out of the list;
    // digits 1 to 4 are its assignments.
    std::vector<juce::String> expected { "a0", "b0", "z0", "z1" };
    for (auto letter : juce::String ("cdefgh"))
        for (int slot = 1; slot <= 4; ++slot)
            expected.push_back (juce::String::charToString (letter) + juce::String (slot));

    for (int fxId : allUnits)
    {
        auto& panel = add (fxId);
        EXPECT_EQ (Exposed::of (panel), expected) << fxId;

        // The assignment h1 is set to 5 and the preset offers 2, so a 5 afterwards shows that the
        // excluded key was skipped. Preset keys carry no head, and their values are strings, as
        // they would be when read from XML; "h0" with "0.25" must land in head + "h0" as 0.25.
        panel.unitTree.setProperty (panel.head + "h1", 5.0, nullptr);
        juce::ValueTree preset ("Preset");
        preset.setProperty ("h0", "0.25", nullptr);
        preset.setProperty ("h1", "2", nullptr);
        preset.setProperty ("j0", "0.75", nullptr);
        panel.loadUnitStateFromVt (preset);
        EXPECT_EQ ((double) panel.unitTree[panel.head + "h0"], 0.25) << fxId;
        EXPECT_EQ ((double) panel.unitTree[panel.head + "h1"], 5.0) << fxId;
        EXPECT_EQ ((double) panel.unitTree[panel.head + "j0"], 0.75) << fxId;
    }
}

TEST_F (FxModPanels, WaveformsAndRamps)
{
    auto& ramps = add (bbp);
    // Button 1 comes first because this unit's i0 defaults to 0: clicking button 0 on a fresh unit
    // would prove nothing.
    ramps.waveButton.getButton (1).triggerClick();
    settle();
    EXPECT_EQ ((double) ramps.unitTree[ramps.head + "i0"], 1.0);
    ramps.waveButton.getButton (0).triggerClick();
    settle();
    EXPECT_EQ ((double) ramps.unitTree[ramps.head + "i0"], 0.0);
    EXPECT_EQ (ramps.waveButton.getButton (0).getButtonText(), "Down");
    EXPECT_EQ (ramps.waveButton.getButton (1).getButtonText(), "Up");

    auto& chorusPanel = add (chorus);
    EXPECT_FALSE (chorusPanel.waveButton.getBounds().isEmpty()) << "the chorus's waveform has a place";
}

TEST_F (FxModPanels, PowerEnablesEveryControlAndTheTrackBox)
{
    for (int fxId : allUnits)
    {
        auto& panel = add (fxId);
        panel.powerButton.setToggleState (false, juce::sendNotification);
        settle();
        for (auto* c : std::initializer_list<juce::Component*> { &panel.knobs[5], &panel.knobLabels[0], &panel.boxSliders[0],
                                                                 &panel.ctrlSeqTarget })
            EXPECT_FALSE (c->isEnabled()) << fxId;
        if (fxId != triChorus)
        {
            EXPECT_FALSE (panel.waveButton.isEnabled()) << fxId;
            EXPECT_FALSE (panel.invButton.isEnabled()) << fxId;
        }
        // The power button must stay enabled while the unit is off, or the unit could not be
        // switched on again.
        EXPECT_TRUE (panel.powerButton.isEnabled()) << fxId;
        panel.powerButton.setToggleState (true, juce::sendNotification);
        settle();
        EXPECT_TRUE (panel.knobs[5].isEnabled()) << fxId;
    }
}

TEST_F (FxModPanels, LayoutStaysInsideTheContentWithoutOverlapsAndMinimisedLaysOutNothing)
{
    for (int fxId : modUnits)
    {
        auto& panel = add (fxId);
        panel.setSize (300, 290);
        const auto content = panel.contentBounds;
        // Nine components in all: these three and the six knobs. The second box is left out, so
        // this test says nothing about its place.
        std::vector<juce::Component*> shown { &panel.waveButton, &panel.invButton, &panel.boxSliders[0] };
        for (size_t k = 0; k < 6; ++k)
            shown.push_back (&panel.knobs[k]);
        for (size_t a = 0; a < shown.size(); ++a)
        {
            EXPECT_TRUE (content.contains (shown[a]->getBounds())) << fxId << ' ' << a;
            EXPECT_FALSE (shown[a]->getBounds().isEmpty()) << fxId << ' ' << a;
            // Starting at a + 1 compares each pair once, 36 pairs for nine components, and never a
            // component with itself.
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE (shown[a]->getBounds().intersects (shown[b]->getBounds())) << fxId << ' ' << a << ' ' << b;
        }
        // The label that the toggle could run into differs by unit: the third knob's on bbp, the
        // fourth's on the others.
        EXPECT_FALSE (panel.invButton.getBounds().intersects (panel.knobLabels[(size_t) (fxId == bbp ? 2 : 3)].getBounds()));

        const auto before = panel.knobs[0].getBounds();
        panel.minimizeButton.setToggleState (true, juce::sendNotification);
        // The width has to differ from the 300 set above, because setting an unchanged size does
        // not call resized() and the comparison would then pass without testing the layout.
        panel.setSize (320, 290);
        EXPECT_EQ (panel.knobs[0].getBounds(), before) << fxId;
    }
}
TEST_F (FxModPanels, LayoutAtTheEditorsRackSize)
{
    // Units 159 pixels high as the editor's rack shows them, 1.04 × 169 wide.
    struct Row
    {
        int fxId;
        const char* control;
        juce::Rectangle<int> bounds;
    };
    // Bounds are in the panel's own coordinates. The right-hand column ends at x = 167 on
    // different units: 124 + 43 for the chorus's Mix, 125 + 42 for the flanger's box and 140 + 27
    // for the phaser's.
    const Row rows[] {
        { chorus, "Mix", { 124, 115, 43, 40 } }, { chorus, "wave", { 45, 42, 26, 14 } }, { chorus, "box 0", { 47, 12, 44, 15 } },
        { chorus, "box 1", { 123, 12, 44, 15 } }, { chorus, "Rate", { 28, 42, 16, 14 } }, { chorus, "inv", { 54, 100, 15, 15 } }, { flanger, "box 0", { 125, 12, 42, 15 } },
        { flanger, "sync", { 58, 42, 13, 14 } }, { bbp, "inv", { 151, 42, 14, 14 } }, { phaser, "box 0", { 140, 12, 27, 15 } },
        { phaser, "inv", { 54, 100, 15, 15 } }, { phaser, "sync", { 58, 42, 13, 14 } },
        { triChorus, "box 0", { 47, 12, 44, 15 } }, { triChorus, "box 1", { 123, 12, 44, 15 } },
    };

    // Names without a match fall through to the second box, so a new control in the rows needs its
    // own line here.
    const auto find = [] (FX_ModFxPanelBase& panel, const juce::String& name) -> juce::Component&
    {
        if (name == "Mix") return panel.knobs[5];
        if (name == "Rate") return panel.knobLabels[0];
        if (name == "wave") return panel.waveButton;
        if (name == "inv") return panel.invButton;
        if (name == "sync") return panel.syncButton;
        return panel.boxSliders[name == "box 0" ? 0 : 1];
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        // The cast drops the fraction: a factor of 1.04 gives 175.76, so the panel is 175 pixels
        // wide. Rounding up instead could shift the expected bounds by a pixel.
        panel.setBounds (0, 0, (int) (panel.getWidthFactor() * 169.0f), 159);
        EXPECT_EQ (find (panel, row.control).getBounds(), row.bounds) << row.fxId << ' ' << row.control;
    }
}
} // namespace
