/*
 * Checks the six delay panels by adding each to a rack, driving its controls or its tree, and
 * reading back texts, bounds, visibility and stored properties. sharedSlider turns a property
 * suffix into the slider bound to it, so one table can cover panels with different controls, and
 * sharedShown lists the controls that must not overlap. Clicks and tree changes reach other
 * controls through messages and timers, so tests that depend on them call runTimersDueWithin
 * before they look. Stored state is read from a panel's unitTree, where a property's name is the
 * panel's head followed by the suffix.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_DelayPanelBase.h"
#include "gui/fx/FX_FilterDLPnl.h"
#include "gui/fx/FX_GrnDLPnl.h"
#include "gui/fx/FX_MTapDLPnl.h"
#include "gui/fx/FX_ModDLPnl.h"
#include "gui/fx/FX_ResoDLPnl.h"
#include "gui/fx/FX_SmpDLPnl.h"

#include <gtest/gtest.h>

#include <algorithm>

// The six delay panels in a real rack, bound to the rack tree of a processor.
namespace
{
using namespace qoguitest;
using Base = FX_DelayPanelBase;

// These ids choose the unit that add creates, and they are compared with a panel's fxId where the
// expected controls differ. A check that must hold for each delay loops over delayUnits.
constexpr int simpleDl = 1, grainDl = 2, resoDl = 3, modDl = 4, multiTapDl = 5, filterDl = 6;
constexpr int delayUnits[] { simpleDl, grainDl, resoDl, modDl, multiTapDl, filterDl };
constexpr int sectionUnits[] { grainDl, resoDl, modDl };

struct FxDelayPanels : ::testing::Test, FxPanelRack<FX_DelayPanelBase>
{
};

// Asks the slider's own value-to-text function, so the result does not depend on a text box having
// been refreshed or on the control being visible.
juce::String shown (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

/** The slider of a shared control by its property suffix ("k0" Time, "j0" STime, "w0" Sens,
    "x0" Rel, "p0" the multi-tap's spread). */
juce::Slider& sharedSlider (Base& panel, const juce::String& suffix)
{
    // The order of the lookups matters, because one suffix means different controls on different
    // panels: "p0" is a section knob on the grain, resonator and mod delays, the Freq knob on the
    // filter delay and the spare knob on the others. The panel's type is therefore asked before
    // the general cases are reached.
    if (suffix == "j0") return panel.syncTimeKnob.valueSlider;
    if (suffix == "w0") return panel.duckSensBox;
    if (suffix == "x0") return panel.duckRelBox;
    if (auto* section = dynamic_cast<FX_DelaySectionPanelBase*> (&panel))
    {
        // The position of the letter is the index of the section knob, so "r0" gives 2. Any other
        // letter gives -1 and falls through to the shared knobs below, which is how "c0" still
        // works on a section panel.
        const auto k = juce::String ("pqrs").indexOf (suffix.substring (0, 1));
        if (k >= 0)
            return section->sectionKnobs[(size_t) k].valueSlider;
    }
    if (auto* filter = dynamic_cast<FX_FilterDLPnl*> (&panel))
    {
        if (suffix == "p0") return filter->freqKnob.valueSlider;
        if (suffix == "q0") return filter->widthKnob.valueSlider;
        if (suffix == "r0") return filter->outGainKnob.valueSlider;
    }
    if (suffix == "p0") return panel.spareKnob.valueSlider;
    // The letters and the array below run in parallel: "c0" gives 1 and so lrOffsetKnob, "m0"
    // gives 6 and so mixKnob. The index is used as it is, so a caller must pass one of these seven
    // letters, and a new knob needs its letter and its entry at the same position.
    const auto k = juce::String ("kclfgum").indexOf (suffix.substring (0, 1));
    const Base::Knob order[] { Base::timeKnob, Base::lrOffsetKnob, Base::fbKnob, Base::hpKnob, Base::lpKnob, Base::inputKnob, Base::mixKnob };
    return panel.knobs[order[k]].valueSlider;
}

/** Every property name a tree's listeners hear, in order. */
struct WriteOrder : juce::ValueTree::Listener
{
    // A ValueTree keeps its listeners on the handle they were added to, not on the shared data.
    // The recorder therefore holds its own handle for as long as it listens and removes itself
    // from that same handle in the destructor.
    explicit WriteOrder (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~WriteOrder() override { tree.removeListener (this); }
    // JUCE calls this only when a property really changes, so writing a value that is already
    // stored leaves no entry here.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { names.add (id.toString()); }
    juce::ValueTree tree;
    juce::StringArray names;
};

//==============================================================================
TEST_F (FxDelayPanels, ValueTexts)
{
    struct Row
    {
        // The value is in the slider's own units, which differ by control: mostly 0 to 1, but a
        // division index for "j0", semitones for the grain delay's "p0" and a note number for the
        // resonator's "p0".
        int fxId;
        const char* suffix;
        double value; // fresh: the new unit's own value
        const char* text;
    };
    // A marker outside the values the rows set, the lowest of which is -12. It is passed on
    // unchanged, so the exact comparison in the loop is reliable.
    constexpr double fresh = -1000.0;
    // Rows close to a centre pin the sign and the rounding: "c0" shows "0 %" at its default, "+0
    // %" just above it at 0.505 and "-1 %" just below it at 0.495, so fractions go downwards and
    // not towards zero. The note names count twelve to the octave from C-1 at 0, so 61 is five
    // octaves and one semitone up, C#4. For each unit the rows marked fresh come before those that
    // set a value, so they see controls no earlier row has moved.
    const Row rows[] {
        { simpleDl, "j0", fresh, "1/8D" },      { simpleDl, "c0", fresh, "0 %" },      { simpleDl, "l0", fresh, "50" },
        { simpleDl, "f0", fresh, "20 Hz" },     { simpleDl, "g0", fresh, "12 kHz" },   { simpleDl, "m0", fresh, "30 %" },
        { simpleDl, "u0", fresh, "0 dB" },      { simpleDl, "w0", fresh, "0" },        { simpleDl, "x0", fresh, "142ms" },
        { simpleDl, "k0", 0.5, "183 ms" },   { simpleDl, "k0", 0, "1 ms" },      { simpleDl, "k0", 1, "1000 ms" },
        { simpleDl, "c0", 0.59, "+5 %" },    { simpleDl, "c0", 0, "-30 %" },     { simpleDl, "c0", 1, "+30 %" },
        { simpleDl, "c0", 0.505, "+0 %" },   { simpleDl, "c0", 0.495, "-1 %" },  { simpleDl, "u0", 0.909, "-0.1 dB" },
        { simpleDl, "u0", 0, "-60 dB" },     { simpleDl, "u0", 1, "6 dB" },      { simpleDl, "f0", 1, "1.2 kHz" },
        { simpleDl, "g0", 0, "500 Hz" },     { simpleDl, "g0", 1, "20 kHz" },    { simpleDl, "x0", 0, "20.1ms" },
        { simpleDl, "x0", 1, "1.5s" },       { simpleDl, "l0", 1, "120" },       { simpleDl, "j0", 0, "1/128D" },
        { simpleDl, "j0", 7, "1/1D" },
        { multiTapDl, "c0", fresh, "+5 %" },    { multiTapDl, "p0", fresh, "10 %" },   { multiTapDl, "p0", 0, "1 %" },
        { multiTapDl, "p0", 0.5, "50 %" },   { multiTapDl, "p0", 1, "100 %" },
        { modDl, "p0", fresh, "0.52 Hz" },      { modDl, "q0", fresh, "50 %" },        { modDl, "r0", fresh, "50" },
        { modDl, "s0", fresh, "" },             { modDl, "p0", 0, "0.05 Hz" },      { modDl, "q0", 0.999, "99 %" },
        { modDl, "q0", 1, "100 %" },         { modDl, "r0", 0.255, "25" },
        { filterDl, "p0", fresh, "1206 Hz" },   { filterDl, "q0", fresh, "90" },       { filterDl, "r0", fresh, "0 dB" },
        { filterDl, "p0", 0, "80   Hz" },    { filterDl, "p0", 1, "14000Hz" },   { filterDl, "r0", 0, "-12 dB" },
        { filterDl, "r0", 0.25, "-6 dB" },   { filterDl, "r0", 0.75, "+6 dB" },  { filterDl, "r0", 1, "+12 dB" },
        { filterDl, "r0", 0.5001, "+0 dB" }, { filterDl, "r0", 0.4999, "-0.1 dB" }, { filterDl, "q0", 0.999, "99" },
        { resoDl, "p0", fresh, "C2" },          { resoDl, "q0", fresh, "0 ct" },       { resoDl, "r0", fresh, "50" },
        { resoDl, "s0", fresh, "80" },          { resoDl, "p0", 61, "C#4" },        { resoDl, "p0", 72, "C5" },
        { resoDl, "p0", 0, "C-1" },          { resoDl, "p0", 11, "B-1" },        { resoDl, "p0", 12, "C0" },
        { resoDl, "q0", 0.505, "+0 ct" },    { resoDl, "q0", 0.495, "-1 ct" },   { resoDl, "q0", 1, "+50 ct" },
        { resoDl, "q0", 0, "-50 ct" },
        { grainDl, "p0", fresh, "0 st" },       { grainDl, "q0", fresh, "0 st" },      { grainDl, "r0", fresh, "78 ms" },
        { grainDl, "s0", fresh, "0 %" },        { grainDl, "p0", 7, "+7 st" },      { grainDl, "p0", -12, "-12 st" },
        { grainDl, "q0", 0.505, "+0 st" },   { grainDl, "q0", 0.495, "-1 st" },  { grainDl, "r0", 0, "5 ms" },
        { grainDl, "r0", 1, "150 ms" },      { grainDl, "s0", 1, "100 %" },
    };
    for (const auto& row : rows)
    {
        // The unit is looked up again for each row through add, so no reference to a panel
        // outlives the step that might rebuild the rack.
        auto& slider = sharedSlider (add (row.fxId), row.suffix);
        if (row.value != fresh)
            slider.setValue (row.value);
        EXPECT_EQ (shown (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }
}

// Turns the curve in the comment below round to find the knob position for a wanted release time.
// For 0.99995 s it is ln(1 + 0.97985 * 123 / 1.4799) / ln(124), about 0.915. The two times lie
// just on either side of one second, where the unit of the text changes.
TEST_F (FxDelayPanels, ReleaseAndTimeAtTheirBandEdges)
{
    // The Rel box turns from ms to s at one second: r(v) = 0.0201 + 1.4799 (124^v − 1) / 123.
    const auto vAt = [] (double seconds) { return std::log (1.0 + (seconds - 0.0201) * 123.0 / 1.4799) / std::log (124.0); };
    auto& panel = add (simpleDl);
    // 999.95 ms has to be cut to 999.9 and not rounded, or the box would show 1000ms in the band
    // that belongs to milliseconds.
    EXPECT_EQ (panel.duckRelBox.getTextFromValue (vAt (0.99995)), "999.9ms");
    EXPECT_EQ (panel.duckRelBox.getTextFromValue (vAt (1.0000001)), "1s");
    // Positions outside 0 to 7 are held to the ends: -3 reads as 0, the 1/128, and 12 reads as 7,
    // the 1/1. Each step doubles the length, so 4 is 128 / 2^4 = 1/8. The second argument adds
    // nothing for 0, T for 1 and D for 2.
    EXPECT_EQ (Base::syncedTimeText (-3.0, 0), "1/128");
    EXPECT_EQ (Base::syncedTimeText (4.0, 1), "1/8T");
    EXPECT_EQ (Base::syncedTimeText (12.0, 2), "1/1D");
}

TEST_F (FxDelayPanels, ANewSimpleDelayStartsSyncedWithItsTogglesOff)
{
    auto& panel = add (simpleDl);
    runTimersDueWithin (30);
    EXPECT_TRUE (panel.syncButton.getToggleState());
    EXPECT_TRUE (panel.syncTimeKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (panel.knobs[Base::timeKnob].isVisible());
    for (auto* b : { &panel.pingPongButton, &panel.revButton, &panel.xfbButton, &panel.invButton })
        EXPECT_FALSE (b->getToggleState()) << b->getButtonText();
    // Swap is shown only together with ping-pong, which is off in a new unit.
    EXPECT_FALSE (panel.swapButton.isVisible());
    EXPECT_EQ (panel.titleLabel.getText(), "SIMPLE DLY");
    EXPECT_EQ (panel.getWidthFactor(), 1.3f);
}

TEST_F (FxDelayPanels, InitializeWritesTheSharedDefaultsInOrderAsDoubles)
{
    // Both the set of names and their order are compared. The unit's single values come first,
    // then for each modulatable control its value at 0 followed by its slot properties 1 to 4, and
    // at the end the two duck boxes, which have no slots here.
    const juce::StringArray order { "0", "a0", "z0", "A0", "d0", "e0", "h0", "i0", "n0", "o0",
                                    "j0", "j1", "j2", "j3", "j4", "k0", "k1", "k2", "k3", "k4",
                                    "c0", "c1", "c2", "c3", "c4", "l0", "l1", "l2", "l3", "l4",
                                    "f0", "f1", "f2", "f3", "f4", "g0", "g1", "g2", "g3", "g4",
                                    "m0", "m1", "m2", "m3", "m4", "u0", "u1", "u2", "u3", "u4", "w0", "x0" };
    auto& panel = add (simpleDl);
    // 7.0 is the default of none of these properties. Starting from it makes each write of
    // initialize a real change, and without that the listener would hear nothing for a property
    // already at its default.
    for (const auto& suffix : order)
        panel.unitTree.setProperty (panel.head + suffix, 7.0, nullptr);

    // The recorder is attached after the properties have been prepared, so its list holds nothing
    // but what initialize writes.
    WriteOrder writes (panel.unitTree);
    panel.initialize();
    juce::StringArray expected;
    for (const auto& suffix : order)
        expected.add (panel.head + suffix);
    // Comparing whole lists also catches a property written twice with different values, or one
    // that is not in the list.
    EXPECT_EQ (writes.names, expected);

    // The long decimals are floats widened to double, and the exact comparison relies on that.
    // 0.4166666567325592 is the float nearest to 50 / 120, which is why "l0" shows "50" on a scale
    // that ends at 120.
    const std::pair<const char*, double> values[] { { "l0", 0.4166666567325592 }, { "u0", 0.9100000262260437 },
                                                    { "g0", 0.8615999817848206 }, { "m0", 0.30000001192092896 },
                                                    { "h0", 1.0 }, { "i0", 2.0 }, { "j0", 4.0 }, { "x0", 0.5 }, { "a0", 1.0 } };
    for (auto [suffix, value] : values)
    {
        const auto stored = panel.unitTree[juce::Identifier (panel.head + suffix)];
        // The type is checked apart from the value, because an integer 1 would also compare equal
        // once it is cast to double.
        EXPECT_TRUE (stored.isDouble()) << suffix;
        EXPECT_EQ ((double) stored, value) << suffix;
    }
}

TEST_F (FxDelayPanels, PresetsKeepTheSharedAssignmentsAfterTheFramesOwn)
{
    struct Exposed : Base
    {
        static const std::vector<juce::String>& of (Base& p) { return static_cast<Exposed&> (p).excludedPresetKeys; }
    };
    // Four keys come from the frame, then eight letters with four slots each add 32, which makes
    // 36 for a simple delay. SectionsKeepTheirAssignmentsThroughPresets builds on that number.
    std::vector<juce::String> expected { "a0", "b0", "z0", "z1" };
    for (auto letter : juce::String ("jkclfgmu"))
        for (int slot = 1; slot <= 4; ++slot)
            expected.push_back (juce::String::charToString (letter) + juce::String (slot));
    EXPECT_EQ (Exposed::of (add (simpleDl)), expected);

    auto& panel = add (multiTapDl);
    // The two excluded properties get values that differ from the "0" in the preset, so letting
    // the preset through would be noticed. The keys in the preset carry no head, while those in
    // the unit's tree do.
    panel.unitTree.setProperty (panel.head + "j1", 3.0, nullptr);
    panel.unitTree.setProperty (panel.head + "p2", 0.4, nullptr);
    juce::ValueTree preset ("Preset");
    for (auto [key, value] : { std::pair { "j1", "0" }, { "p2", "0" }, { "p0", "0.7" }, { "l0", "0.2" } })
        preset.setProperty (key, value, nullptr);
    panel.loadUnitStateFromVt (preset);
    // "j1" and "p2" belong to modulation slots and survive the load, while "p0" and "l0" are knob
    // values and take the preset's numbers. The cast to double reads a number and a numeric string
    // alike.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "j1"], 3.0);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p2"], 0.4);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], 0.7);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "l0"], 0.2);
}

TEST_F (FxDelayPanels, TogglesFollowTheirPropertiesFromAnySource)
{
    auto& panel = add (simpleDl);
    runTimersDueWithin (30);

    // triggerClick only posts the click as a message, so nothing has changed until the timers and
    // messages have been run.
    panel.pingPongButton.triggerClick();
    runTimersDueWithin (30);
    EXPECT_TRUE (panel.swapButton.isVisible());
    // A button can be visible and still have no area, so its place in the layout is checked as
    // well.
    EXPECT_FALSE (panel.swapButton.getBounds().isEmpty());
    panel.pingPongButton.triggerClick();
    runTimersDueWithin (30);
    EXPECT_FALSE (panel.swapButton.isVisible());

    // One undo takes back one click of sync, and the time knobs follow.
    undo.beginNewTransaction();
    // The transaction opened just before keeps this click apart from the ping-pong clicks, so the
    // undo below takes back sync alone.
    panel.syncButton.triggerClick();
    runTimersDueWithin (30);
    EXPECT_TRUE (panel.knobs[Base::timeKnob].isVisible());
    EXPECT_FALSE (panel.syncTimeKnob.isVisible());
    undo.undo();
    runTimersDueWithin (30);
    // The stored value is checked along with the knobs, because the undo changes the tree and the
    // visibility has to follow from there.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "h0"], 1.0);
    EXPECT_FALSE (panel.knobs[Base::timeKnob].isVisible());
    EXPECT_TRUE (panel.syncTimeKnob.isVisible());

    // A modulation set on the free time shows on the synced one: both read j1 .. j4.
    panel.knobs[Base::timeKnob].slots[0].depthKnob.setValue (0.6);
    // Slot 0 keeps its depth in "j2". The synced knob is bound to the same property, so it shows
    // 0.6 without being touched itself.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "j2"], 0.6);
    EXPECT_EQ (panel.syncTimeKnob.slots[0].depthKnob.getValue(), 0.6);

    // The clock type reaches the STime text shortly after it changes.
    panel.clockTypeButton.getButton (1).triggerClick();
    runTimersDueWithin (300);
    // The division is still the default 4, which is 1/8. Only the clock type has moved from 2 to
    // 1, so the text goes from "1/8D" to "1/8T".
    EXPECT_EQ (shown (panel.syncTimeKnob.valueSlider), "1/8T");
}

TEST_F (FxDelayPanels, PowerGreysTheSharedControlsAndHidesTheDuck)
{
    for (int fxId : delayUnits)
    {
        auto& panel = add (fxId);
        runTimersDueWithin (150);
        EXPECT_TRUE (panel.duckLabel.isVisible());
        // The notification is delivered inside this call, so the checks that follow run no timers
        // and expect the controls to be greyed at once.
        panel.powerButton.setToggleState (false, juce::sendNotification);
        for (auto* c : std::initializer_list<juce::Component*> { &panel.knobs[Base::mixKnob], &panel.knobLabels[0], &panel.xfbButton,
                                                                 &panel.swapButton, &panel.duckRelBox, &panel.duckLabels[1],
                                                                 &panel.ctrlSeqTarget, &panel.syncButton, &panel.clockTypeButton })
            EXPECT_FALSE (c->isEnabled()) << fxId;
        // The duck label is hidden and not merely disabled, unlike the controls in the list above.
        EXPECT_FALSE (panel.duckLabel.isVisible()) << fxId;
        if (fxId == multiTapDl)
        {
            EXPECT_FALSE (panel.spareKnob.isEnabled());
            EXPECT_TRUE (panel.spareLabel.isEnabled()) << "the Time Sprd caption stays";
        }
        panel.powerButton.setToggleState (true, juce::sendNotification);
        EXPECT_TRUE (panel.knobs[Base::mixKnob].isEnabled()) << fxId;
        EXPECT_TRUE (panel.duckLabel.isVisible()) << fxId;
    }
}

TEST_F (FxDelayPanels, MultiTapStartsWideAndInitializesToTheCentre)
{
    auto& panel = add (multiTapDl);
    // A newly bound multi-tap and an initialized one differ in this property: binding gives the
    // float 0.59, shown as "+5 %" in the text table, and initialize gives 0.5, the centre. Code
    // that treats the two defaults as one would break one half of this test.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5899999737739563);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], (double) 0.1f);
    panel.initialize();
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.5);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], 0.10000000149011612);
    // A property that was not written would be void and fail isDouble, so this also shows that the
    // last slot of the spread is written.
    EXPECT_TRUE (panel.unitTree[juce::Identifier (panel.head + "p4")].isDouble());
}

TEST_F (FxDelayPanels, ModDelayPlaceholderStartsAt08AndStaysDisabled)
{
    // The cast to a reference throws if the rack built another panel type for this id, which ends
    // the test at once.
    auto& panel = dynamic_cast<FX_ModDLPnl&> (add (modDl));
    runTimersDueWithin (150);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "s0"], (double) 0.8f);
    // The fourth knob has no value text in the table above and must stay disabled whatever the
    // unit's power does, so it is checked again after the power has gone off and on.
    EXPECT_FALSE (panel.sectionKnobs[3].isEnabled());
    EXPECT_TRUE (panel.sectionKnobs[0].isEnabled());
    panel.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (panel.sectionKnobs[0].isEnabled());
    EXPECT_FALSE (panel.sectionLabel.isEnabled());
    panel.powerButton.setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (panel.sectionKnobs[2].isEnabled());
    EXPECT_FALSE (panel.sectionKnobs[3].isEnabled());

    panel.initialize();
    // Binding stores 0.8 for the placeholder and initialize stores 0.5, so the two defaults have
    // to stay separate.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "s0"], 0.5);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "p0"], 0.3673129975795746);
}

TEST_F (FxDelayPanels, FilterDelayTurnsTheSharedFiltersToItsOwnUse)
{
    auto& panel = dynamic_cast<FX_FilterDLPnl&> (add (filterDl));
    runTimersDueWithin (150);
    EXPECT_EQ (panel.knobLabels[Base::hpKnob].getText(), "---");
    EXPECT_EQ (panel.knobLabels[Base::lpKnob].getText(), "OutGain");
    EXPECT_FALSE (panel.knobs[Base::lpKnob].isVisible());
    // OutGain takes the rectangle of the hidden LP knob. The next check is needed because two
    // empty rectangles would be equal too.
    EXPECT_EQ (panel.outGainKnob.getBounds(), panel.knobs[Base::lpKnob].getBounds());
    EXPECT_FALSE (panel.outGainKnob.getBounds().isEmpty());
    EXPECT_TRUE (panel.filterDisp.isVisible());

    panel.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (panel.filterDisp.isVisible());
    EXPECT_FALSE (panel.outGainKnob.isEnabled());
    panel.powerButton.setToggleState (true, juce::sendNotification);
    // Switching the power on must not enable the shared controls wholesale, because the HP knob
    // has no use in this unit.
    EXPECT_FALSE (panel.knobs[Base::hpKnob].isEnabled()) << "HP stays disabled";
    EXPECT_TRUE (panel.outGainKnob.isEnabled());
    EXPECT_TRUE (panel.filterDisp.isVisible());

    panel.initialize();
    // "g0" is still written although its knob is hidden here, with the same default as in the
    // simple delay.
    for (auto [suffix, value] : { std::pair { "p0", 0.5253000259399414 }, { "q0", 0.9049999713897705 }, { "r0", 0.5 },
                                  { "g0", 0.8615999817848206 } })
        EXPECT_EQ ((double) panel.unitTree[juce::Identifier (panel.head + suffix)], value) << suffix;

    // The display's handle writes Freq across and Width upwards, held to 0 .. 1.
    EXPECT_EQ (panel.getKnobAfterCutoff (0), &panel.freqKnob.valueSlider);
    EXPECT_EQ (panel.getKnobAfterCutoff (1), &panel.widthKnob.valueSlider);
    // An index past the two handles' axes gives null, so a caller has to test the pointer before
    // using it.
    EXPECT_EQ (panel.getKnobAfterCutoff (2), nullptr);
}

TEST_F (FxDelayPanels, SectionsFollowTheirPowerFromAnySource)
{
    // The mod delay is left out because its section has no power button among its shown controls.
    for (int fxId : { resoDl, grainDl })
    {
        auto& panel = dynamic_cast<FX_DelaySectionPanelBase&> (add (fxId));
        runTimersDueWithin (150);
        EXPECT_TRUE (panel.sectionPowerButton.getToggleState()) << fxId;
        EXPECT_TRUE (panel.sectionKnobs[0].isEnabled()) << fxId;

        // A click, its undo, a unit preset and "Initialize" each reach the knobs.
        undo.beginNewTransaction();
        panel.sectionPowerButton.triggerClick();
        runTimersDueWithin (30);
        EXPECT_FALSE (panel.sectionKnobs[1].isEnabled()) << fxId;
        EXPECT_FALSE (panel.sectionLabels[1].isEnabled()) << fxId;
        // The section's own button and title stay enabled while the section is off, otherwise it
        // could not be switched on again.
        EXPECT_TRUE (panel.sectionPowerButton.isEnabled()) << fxId;
        EXPECT_TRUE (panel.sectionLabel.isEnabled()) << fxId;
        if (fxId == grainDl)
        {
            EXPECT_FALSE (panel.abButton.isEnabled());
        }

        undo.undo();
        runTimersDueWithin (30);
        EXPECT_TRUE (panel.sectionKnobs[1].isEnabled()) << fxId << " after undo";

        juce::ValueTree preset ("Preset");
        // The preset holds the switch as the text "0", so loading has to treat that text as off.
        preset.setProperty ("t0", "0", nullptr);
        panel.loadUnitStateFromVt (preset);
        runTimersDueWithin (30);
        EXPECT_FALSE (panel.sectionKnobs[2].isEnabled()) << fxId << " after a preset";

        panel.initialize();
        runTimersDueWithin (30);
        // The section switch is stored as a bool, unlike the shared defaults, which are doubles.
        EXPECT_TRUE (panel.unitTree[juce::Identifier (panel.head + "t0")].isBool()) << fxId;
        EXPECT_TRUE (panel.sectionKnobs[2].isEnabled()) << fxId << " after Initialize";

        // The unit's power: off greys everything of the section, on restores by the section.
        panel.powerButton.setToggleState (false, juce::sendNotification);
        EXPECT_FALSE (panel.sectionPowerButton.isEnabled()) << fxId;
        EXPECT_FALSE (panel.sectionKnobs[3].isEnabled()) << fxId;
        // The section is switched off while the unit's power is off. Restoring the power must then
        // leave the knobs disabled and enable only the section's button, so the power handler has
        // to consult the section's state.
        panel.sectionPowerButton.setToggleState (false, juce::sendNotification);
        panel.powerButton.setToggleState (true, juce::sendNotification);
        runTimersDueWithin (30);
        EXPECT_FALSE (panel.sectionKnobs[3].isEnabled()) << fxId;
        EXPECT_TRUE (panel.sectionPowerButton.isEnabled()) << fxId;
    }

    auto& grain = dynamic_cast<FX_GrnDLPnl&> (add (grainDl));
    // The loop left the grain section off, which disables abButton, and a disabled button ignores
    // a click. The section is therefore switched on first.
    grain.sectionPowerButton.setToggleState (true, juce::sendNotification);
    runTimersDueWithin (30);
    undo.beginNewTransaction();
    grain.abButton.triggerClick();
    runTimersDueWithin (30);
    EXPECT_TRUE ((bool) grain.unitTree[grain.head + "y0"]);
    undo.undo();
    EXPECT_FALSE ((bool) grain.unitTree[grain.head + "y0"]);
}

TEST_F (FxDelayPanels, SectionsKeepTheirAssignmentsThroughPresets)
{
    struct Exposed : Base
    {
        static const std::vector<juce::String>& of (Base& p) { return static_cast<Exposed&> (p).excludedPresetKeys; }
    };
    for (int fxId : { grainDl, resoDl, modDl, filterDl })
    {
        auto& panel = add (fxId);
        const auto& excluded = Exposed::of (panel);
        // The 36 shared keys are followed by the panel's own slots: four letters with four slots
        // give 52, the filter delay's three letters give 48. The assertion stops the test before
        // index 36, the first of these keys, could be read out of range.
        ASSERT_EQ (excluded.size(), fxId == filterDl ? 48u : 52u) << fxId;
        EXPECT_EQ (excluded[36], "p1") << fxId;
        EXPECT_EQ (excluded.back(), fxId == filterDl ? "r4" : "s4") << fxId;
    }
}

TEST_F (FxDelayPanels, BindingAnEmptyUnitLeavesTheRecordAsItWas)
{
    auto& fx = editor.processor.fxDataHandler;
    // The timers run inside the action, so a write that a binding makes up to 20 ms late counts as
    // a change to the record too.
    EXPECT_TRUE (leavesUnchanged (fx.smpDl, [&] { add (simpleDl); runTimersDueWithin (20); }));
    EXPECT_TRUE (leavesUnchanged (fx.mTapDl, [&] { add (multiTapDl); runTimersDueWithin (20); }));
    EXPECT_TRUE (leavesUnchanged (fx.grnDl, [&] { add (grainDl); runTimersDueWithin (20); }));
    EXPECT_TRUE (leavesUnchanged (fx.resoDl, [&] { add (resoDl); runTimersDueWithin (20); }));
    EXPECT_TRUE (leavesUnchanged (fx.modDl, [&] { add (modDl); runTimersDueWithin (20); }));

    // The filter delay's record also carries the display's coefficients, which its engine writes:
    // its decoded settings are compared.
    const auto& f = fx.filterDl;
    // The record is captured by reference, so each call reads its current values. The first call
    // must come before the panel is added, or it would compare the bound state with itself.
    const auto settings = [&f]
    {
        return std::vector<float> { f.filterCenter.value, f.filterWidth.value, f.filterGain.value, f.feedback.value,
                                    f.lpCutoff.value,     f.inputGain.value,   f.mix.value,        f.lrOffset.value,
                                    f.time.value,         f.syncDivision.value, (float) f.clockType, (float) f.syncOn };
    };
    const auto before = settings();
    add (filterDl);
    runTimersDueWithin (20);
    EXPECT_EQ (settings(), before);
}

//==============================================================================
/** The shown controls of a delay panel's shared part. */
std::vector<juce::Component*> sharedShown (Base& panel)
{
    std::vector<juce::Component*> all { &panel.syncButton, &panel.clockTypeButton, &panel.revButton, &panel.duckLabel,
                                        &panel.duckSensBox, &panel.duckRelBox, &panel.duckLabels[0], &panel.duckLabels[1],
                                        &panel.xfbButton, &panel.invButton };
    // The free time knob stands for both time knobs. syncTimeKnob has the same place by design and
    // is therefore not listed, since it would count as an overlap.
    for (size_t k = 0; k < panel.knobs.size(); ++k)
    {
        all.push_back (&panel.knobs[k]);
        all.push_back (&panel.knobLabels[k]);
    }
    // The multi-tap puts its spread knob and caption where the other delays have ping-pong and
    // swap, so only one of the two pairs belongs in the list.
    if (panel.multiTapLayout)
    {
        all.push_back (&panel.spareKnob);
        all.push_back (&panel.spareLabel);
    }
    else
    {
        all.push_back (&panel.pingPongButton);
        all.push_back (&panel.swapButton);
    }
    if (auto* section = dynamic_cast<FX_DelaySectionPanelBase*> (&panel))
    {
        for (size_t k = 0; k < 4; ++k)
        {
            all.push_back (&section->sectionKnobs[k]);
            all.push_back (&section->sectionLabels[k]);
        }
        all.push_back (&section->sectionLabel);
        if (panel.fxId != modDl)
            all.push_back (&section->sectionPowerButton);
        if (panel.fxId == grainDl)
            all.push_back (&section->abButton);
    }
    if (auto* filter = dynamic_cast<FX_FilterDLPnl*> (&panel))
    {
        // OutGain stands in the hidden LP knob's place.
        all.erase (std::find (all.begin(), all.end(), &panel.knobs[Base::lpKnob]));
        for (auto* c : std::initializer_list<juce::Component*> { &filter->filterDisp, &filter->freqKnob, &filter->widthKnob,
                                                                 &filter->outGainKnob, &filter->filterLabels[0], &filter->filterLabels[1] })
            all.push_back (c);
    }
    return all;
}

// Compares each pair once by starting b after a. Rectangles that only share an edge do not
// intersect in JUCE, so controls may touch. The numbers in a failure message are positions in the
// list from sharedShown.
void expectPlacedApart (const std::vector<juce::Component*>& shown, juce::Rectangle<int> content, int fxId)
{
    for (size_t a = 0; a < shown.size(); ++a)
    {
        EXPECT_FALSE (shown[a]->getBounds().isEmpty()) << fxId << ' ' << a;
        EXPECT_TRUE (content.contains (shown[a]->getBounds())) << fxId << ' ' << a;
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE (shown[a]->getBounds().intersects (shown[b]->getBounds())) << fxId << ' ' << a << ' ' << b;
    }
}

TEST_F (FxDelayPanels, EveryControlHasItsOwnPlaceAndMinimisedNothingMoves)
{
    for (int fxId : delayUnits)
    {
        auto& panel = add (fxId);
        for (int height : { 159, 188, 400 })
        {
            // The width follows the panel's own factor, cut to whole pixels: 1.3 at a height of
            // 159 gives 206. The smallest height is the likeliest to leave a control without area
            // or push two together.
            panel.setBounds (0, 0, (int) (panel.getWidthFactor() * (float) height), height);
            expectPlacedApart (sharedShown (panel), panel.contentBounds, fxId);
        }
        EXPECT_EQ (panel.syncTimeKnob.getBounds(), panel.knobs[Base::timeKnob].getBounds());

        const auto before = panel.knobs[Base::fbKnob].getBounds();
        // The stored bounds come from the 400 pixel layout. Once minimised, a new size must leave
        // them alone, even though 40 pixels could not hold the controls.
        panel.minimizeButton.setToggleState (true, juce::sendNotification);
        panel.setSize (40, 400);
        EXPECT_EQ (panel.knobs[Base::fbKnob].getBounds(), before) << fxId;
    }
}

TEST_F (FxDelayPanels, TheTopLeftBoxHoldsThePingPongOverItsWholeCellBesideRev)
{
    // A simple delay at the editor's rack height; its content starts right of the side strip.
    auto& panel = add (simpleDl);
    panel.setBounds (0, 0, 219, 159);
    EXPECT_EQ (panel.contentBounds.getX(), 20);
    // The cells sit side by side with a gap of 4 pixels: ping-pong ends at 29 + 32 = 61 and rev
    // starts at 65.
    EXPECT_EQ (panel.pingPongButton.getBounds(), juce::Rectangle<int> (29, 10, 32, 22));
    EXPECT_EQ (panel.revButton.getBounds(), juce::Rectangle<int> (65, 10, 32, 22));
    EXPECT_FALSE (panel.swapButton.getBounds().intersects (panel.pingPongButton.getBounds()));
}

TEST_F (FxDelayPanels, TheMarginFollowsTheContentHeight)
{
    // The shared area starts one margin (0.03 of the content height, 1 to 12 pixels) inside.
    auto& panel = add (simpleDl);
    // The three heights cover the lower part, the middle and the upper limit of the margin: 0.03 *
    // 60 = 1.8 is cut to 1, 0.03 * 200 gives 6, and 0.03 * 500 = 15 is held to 12.
    for (auto [height, margin] : { std::pair { 60, 1 }, { 200, 6 }, { 500, 12 } })
    {
        panel.setBounds (0, 0, 300, height);
        const auto content = panel.contentBounds;
        // The height allowed for the top band, for example 0.26 * (200 - 12) = 48.88, cut to 48
        // when the content is 200 high.
        const int th = (int) (0.26f * (float) (content.getHeight() - 2 * margin));
        EXPECT_EQ ((int) panel.backdropPath.getDrawableBounds().getY(), content.getY() + margin) << height;
        EXPECT_LE ((int) panel.backdropPath.getDrawableBounds().getBottom(), content.getY() + margin + th) << height;
    }
}
} // namespace
