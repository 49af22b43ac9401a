/*
 * Drives two effect panels and a waveform display through their public controls and compares what
 * they show, store and draw with fixed numbers. In the rack tests, values pass between the
 * controls and the unit's property tree, and the tests run the pending timers wherever a control
 * follows with a delay. The display tests go another way: they change the engine's record in an
 * FxDataHandler, force a new drawing and read the resulting paths. Undo checks open a transaction
 * first, so that one undo step covers just the action under test.
 */
#include "FxRackTestSupport.h"
#include "gui/GuiTestSupport.h"

#include "gui/fx/FX_TrePanPnl.h"
#include "gui/fx/FX_VowelPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

#include <cmath>

// The vowel and tremolo-pan panels in a real rack, bound to the rack tree of a processor, and the
// tremolo-pan's waveform selector and display on their own.
namespace
{
using namespace qoguitest;

// Effect ids as addModule() and findPanel() take them; the tables below also use them to pick the
// panel of a row.
constexpr int trePan = 14, vowel = 18;

struct FxVowelTrePanPanels : ::testing::Test, FxRackFixture
{
    FxVowelTrePanPanels() : FxRackFixture (1100, 300) {}

    // Adds the unit and returns its panel. The result of findPanel() is dereferenced unchecked, so
    // fxId must be an id for which the rack builds a panel.
    FX_UnitPanelBase& add (int fxId)
    {
        content().addModule (fxId, 1);
        return *content().findPanel (fxId);
    }
    // The cast is to a reference, so a panel of another class throws std::bad_cast and fails the
    // test here instead of handing on a wrong object.
    FX_VowelPnl& addVowel() { return dynamic_cast<FX_VowelPnl&> (add (vowel)); }
    FX_TrePanPnl& addTrePan() { return dynamic_cast<FX_TrePanPnl&> (add (trePan)); }
};

// Asks the slider to format its own current value, so the text goes through the formatter that the
// panel installed.
juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

/** The slider showing property suffix of a panel. */
juce::Slider& sliderOf (FX_UnitPanelBase& panel, const juce::String& suffix)
{
    // Tries the vowel panel first; whatever is not one must be a tremolo-pan, or the reference
    // cast further down throws.
    if (auto* v = dynamic_cast<FX_VowelPnl*> (&panel))
    {
        if (suffix == "c0") return v->vowelKnob.valueSlider;
        if (suffix == "l0") return v->morphSlider;
        // indexOf() turns the letter into the box number, "i0" to 0 and "k0" to 2, and gives -1
        // for other letters, which then fall through to the knobs.
        const auto box = juce::String ("ijk").indexOf (suffix.substring (0, 1));
        if (box >= 0) return v->vowelBoxes[(size_t) box];
        // The suffix must start with d, e or f by now. For "e0" the index is 1; a letter not in
        // the string would give -1, which is no valid index once cast to size_t.
        return v->knobs[(size_t) juce::String ("def").indexOf (suffix.substring (0, 1))].valueSlider;
    }
    auto& t = dynamic_cast<FX_TrePanPnl&> (panel);
    if (suffix == "k0") return t.syncRateKnob.valueSlider;
    // Grid order: c d g, e f l.
    return t.knobs[(size_t) juce::String ("cdgefl").indexOf (suffix.substring (0, 1))].valueSlider;
}

/** The points of a path's line segments. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    // Reads x1, y1 of each element, which is the end point of a move or a line but a control point
    // of a curve, so the path has to consist of straight segments.
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator i (path); i.next();)
        points.push_back ({ i.x1, i.y1 });
    return points;
}

/** A display of its own over a data model of its own, drawn once at width × height. */
struct LoneDisplay
{
    // The default 120 x 80 is what the pixel positions in the display tests are worked out from;
    // changing it invalidates them.
    explicit LoneDisplay (int width = 120, int height = 80) { draw (width, height); }

    // Sets the size and calls paint() directly, so the curves are built although the component is
    // in no window. The canvas is held to at least 1 x 1 while the display keeps the size asked
    // for, which lets a test draw at height 0.
    void draw (int width, int height)
    {
        display.setSize (width, height);
        render (juce::jmax (width, 1), juce::jmax (height, 1), [this] (juce::Graphics& g) { display.paint (g); });
    }
    /** Draws again after the engine processed a block with the record as it is now. */
    void redraw()
    {
        // JUCE calls resized() just when the size really changes, so the width goes up by one and
        // draw() brings it back: 120, 121, 120. Setting the same size again would give the display
        // no notice.
        display.setSize (display.getWidth() + 1, display.getHeight());
        draw (display.getWidth() - 1, display.getHeight());
    }

    // Declared ahead of the display, whose initialiser names both this and the button: members are
    // built in declaration order and destroyed in reverse.
    FxDataHandler fxData;
    juce::TextButton minimise;
    TrePanWaveDispPanel display { minimise, fxData };
};

//==============================================================================
TEST_F (FxVowelTrePanPanels, ValueTexts)
{
    // The free-rate texts below the top value agree with 0.05 + 19.96 * (96^v - 1) / 95 cut to two
    // decimals: v = 0.5 gives 1.898 and reads 1.89 Hz.
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
        const char* text;
    };

    // The value that shows 10.25 Hz on the free rate: five characters, no space before "Hz".
    const auto rate1025 = std::log (1.0 + 1020.5 * 95.0 / 1996.0) / std::log (96.0);

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { vowel, "c0", -1, "A" },      { vowel, "c0", 2, "I" },        { vowel, "c0", 4, "U" },
        { vowel, "i0", -1, "A" },      { vowel, "j0", -1, "E" },       { vowel, "k0", -1, "O" },
        { vowel, "d0", -1, "50 %" },   { vowel, "d0", 0, "0 %" },      { vowel, "d0", 0.125, "12 %" },
        { vowel, "f0", -1, "100 %" },  { vowel, "e0", -1, "0 dB" },    { vowel, "e0", 0, "-10 dB" },
        { vowel, "e0", 0.25, "-5 dB" }, { vowel, "e0", 0.5001, "+0 dB" }, { vowel, "e0", 0.75, "+5 dB" },
        { vowel, "e0", 0.7575, "+5.1 dB" }, { vowel, "e0", 0.999, "+9.9 dB" }, { vowel, "e0", 1, "+10 dB" },
        { vowel, "e0", 0.12345, "-7.6 dB" },

        { trePan, "k0", -1, "1/4" },   { trePan, "c0", -1, "1.89 Hz" }, { trePan, "c0", 0, "0.05 Hz" },
        { trePan, "c0", 0.25, "0.49 Hz" }, { trePan, "c0", 0.75, "6.28 Hz" }, { trePan, "c0", 1, "20   Hz" },
        { trePan, "c0", rate1025, "10.25Hz" }, { trePan, "d0", -1, "100 %" }, { trePan, "e0", 0.5, "50" },
        { trePan, "f0", 0.5, "50" },   { trePan, "g0", 0.5, "50" },   { trePan, "l0", -1, "0 dB" },
        { trePan, "l0", 0.5 + 0.5 / 240.0, "+0 dB" }, { trePan, "l0", 0.499, "-0.1 dB" }, { trePan, "l0", 0.75, "+6 dB" },
        { trePan, "l0", 1, "+12 dB" }, { trePan, "l0", 0, "-12 dB" },
    };

    // A row with a negative value stands ahead of the rows that set the same property, so it meets
    // the default even if add() were to hand back a unit already in use.
    for (const auto& row : rows)
    {
        auto& slider = sliderOf (add (row.fxId), row.suffix);
        if (row.value >= 0)
            slider.setValue (row.value);
        // Gains are cut downwards to a tenth, not towards zero. On the vowel's span of 20 dB,
        // 0.12345 is -7.531 and reads -7.6, while 0.999 is 9.98 and reads +9.9. The plus sign
        // follows the value and not the digits: 0.5001 reads +0 dB, exactly 0.5 reads 0 dB.
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }

    // The position in this list is the stored rate index, and the second argument of
    // syncedRateText() is the clock type: 0 plain, 1 adds T, 2 adds D.
    const char* divisions[] { "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
    for (int k = 0; k < 9; ++k)
    {
        EXPECT_EQ (FX_TrePanPnl::syncedRateText (k, 0), divisions[k]);
        EXPECT_EQ (FX_TrePanPnl::syncedRateText (k, 1), juce::String (divisions[k]) + "T");
        EXPECT_EQ (FX_TrePanPnl::syncedRateText (k, 2), juce::String (divisions[k]) + "D");
    }
    EXPECT_EQ (FX_TrePanPnl::syncedRateText (8.9, 0), "1/64") << "a stored fraction shows the lower division";
    // Both arguments are out of range: rate 12 is held to the last division, index 8, and clock
    // type 3 adds no letter.
    EXPECT_EQ (FX_TrePanPnl::syncedRateText (12, 3), "1/64");
}

TEST_F (FxVowelTrePanPanels, AFreshUnitHoldsThePanelDefaultsAndShowsThem)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
    };
    const Row rows[] { { vowel, "a0", 1 },  { vowel, "z0", 0 },  { vowel, "c0", 0 },  { vowel, "d0", 0.5 }, { vowel, "e0", 0.5 },
                       { vowel, "f0", 1 },  { vowel, "g0", 0 },  { vowel, "h0", 0 },  { vowel, "i0", 0 },   { vowel, "j0", 1 },
                       { vowel, "k0", 3 },  { vowel, "l0", 0 },  { vowel, "l4", 0 },  { vowel, "c3", 0 },   { vowel, "0", 0 },
                       { trePan, "a0", 1 }, { trePan, "z0", 0 }, { trePan, "c0", 0.5 }, { trePan, "d0", 1 }, { trePan, "e0", 0 },
                       { trePan, "f0", 0 }, { trePan, "g0", 0 }, { trePan, "l0", 0.5 }, { trePan, "k0", 4 }, { trePan, "h0", 0 },
                       { trePan, "i0", 1 }, { trePan, "j0", 0 }, { trePan, "g4", 0 }, { trePan, "0", 0 } };
    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        // Must come before the comparison: a missing property reads as a void var, which converts
        // to 0, so the rows that expect 0 would pass without it.
        ASSERT_TRUE (panel.unitTree.hasProperty (panel.head + row.suffix)) << row.fxId << row.suffix;
        EXPECT_EQ ((double) panel.unitTree[panel.head + row.suffix], row.value) << row.fxId << row.suffix;
    }
    EXPECT_FALSE (addTrePan().unitTree.hasProperty ("F_C7_k1")) << "the synced rate uses the free rate's slots";

    auto& v = addVowel();
    auto& t = addTrePan();
    // 150 ms is longer than the 100 ms that the waveform selector waits after the last change of
    // its value before it lights a button.
    runTimersDueWithin (150);
    EXPECT_TRUE (v.vowelKnob.isVisible());
    for (auto& box : v.vowelBoxes)
        EXPECT_FALSE (box.isVisible());
    EXPECT_FALSE (v.morphSlider.isVisible());
    EXPECT_EQ (v.modeButton.getLitButton(), 0) << "Men";

    // A fresh unit stores i0 = 1, which is sync on, so the synced knob and the clock type show in
    // place of the free rate knob. The rate label serves both knobs and stays.
    EXPECT_TRUE (t.syncRateKnob.isVisible());
    EXPECT_TRUE (t.clockTypeButton.isVisible());
    EXPECT_FALSE (t.knobs[FX_TrePanPnl::rate].isVisible());
    EXPECT_TRUE (t.knobLabels[FX_TrePanPnl::rate].isVisible());
    EXPECT_EQ (t.waveButton.getLitButton(), 0) << "Sin";
    EXPECT_EQ (t.clockTypeButton.getLitButton(), 0) << "N";
}

TEST_F (FxVowelTrePanPanels, BindingAFreshUnitLeavesItsRecordAsItWas)
{
    auto& data = editor.processor.fxDataHandler;
    // The action runs inside the check, so a panel default pushed into the engine's record while
    // the controls are being bound would count as a change. The vowel unit's record goes by the
    // name formant.
    EXPECT_TRUE (leavesUnchanged (data.formant, [&] { add (vowel); }));
    EXPECT_TRUE (leavesUnchanged (data.trePan, [&] { add (trePan); }));
}

//==============================================================================
TEST_F (FxVowelTrePanPanels, MorphShowsTheThreeVowelsAndEveryWayBackShowsTheKnobAtOnce)
{
    auto& v = addVowel();
    // Gives the panel a real size, so that the width check on the third box below can tell a
    // laid-out box from one that is merely visible.
    v.setBounds (0, 0, 204, 188);
    runTimersDueWithin (150);

    // The single vowel knob and the morph group exclude each other; the morph button and the label
    // must survive in both states, or there would be no way to switch back.
    const auto morphShown = [&v] (bool on)
    {
        for (auto& box : v.vowelBoxes)
            EXPECT_EQ (box.isVisible(), on);
        EXPECT_EQ (v.morphSlider.isVisible(), on);
        EXPECT_EQ (v.morphMods.isVisible(), on);
        EXPECT_EQ (v.vowelKnob.isVisible(), ! on);
        EXPECT_TRUE (v.morphButton.isVisible());
        EXPECT_TRUE (v.vowelLabel.isVisible());
    };

    // Closes off whatever the undo manager recorded so far, so that undo() below takes back the
    // click alone.
    undo.beginNewTransaction();
    v.morphButton.triggerClick();
    runTimersDueWithin (20);
    EXPECT_EQ ((double) v.unitTree[v.head + "g0"], 1.0);
    morphShown (true);
    EXPECT_GT (v.vowelBoxes[2].getWidth(), 0);

    // No timers run between the undo and the check, nor after redo() and initialize() below: the
    // panel has to follow the tree within the call itself. A delayed update would fail here.
    undo.undo();
    morphShown (false);

    undo.redo();
    morphShown (true);
    // Starts from morph on, so that writing the default g0 = 0 is a real change and has to bring
    // the knob back.
    v.initialize();
    morphShown (false);
    EXPECT_EQ ((double) v.unitTree[v.head + "j0"], 1.0);
    EXPECT_EQ ((double) v.unitTree[v.head + "k0"], 3.0);
}

TEST_F (FxVowelTrePanPanels, SyncSwitchesTheRateKnobsAndTheClockTypeNamesTheDivision)
{
    auto& t = addTrePan();
    runTimersDueWithin (150);
    auto& synced = t.syncRateKnob.valueSlider;

    t.clockTypeButton.getButton (1).triggerClick();
    // The division text is checked after the clock type has reached the tree: j0 = 1 turns the
    // default 1/4 into 1/4T.
    runTimersDueWithin (250);
    EXPECT_EQ ((double) t.unitTree[t.head + "j0"], 1.0);
    EXPECT_EQ (shownText (synced), "1/4T");

    // From outside (a preset, the host): the selector follows, then the text.
    t.unitTree.setProperty (t.head + "j0", 2.0, nullptr);
    runTimersDueWithin (250);
    EXPECT_EQ (shownText (synced), "1/4D");

    undo.beginNewTransaction();
    t.syncButton.triggerClick();
    runTimersDueWithin (20);
    EXPECT_EQ ((int) t.unitTree[t.head + "i0"], 0);
    EXPECT_TRUE (t.knobs[FX_TrePanPnl::rate].isVisible());
    EXPECT_FALSE (t.syncRateKnob.isVisible());
    EXPECT_FALSE (t.clockTypeButton.isVisible());
    // The two rate knobs share one place, so exactly one of them may be visible at a time.
    EXPECT_EQ (t.knobs[FX_TrePanPnl::rate].getBounds(), t.syncRateKnob.getBounds());

    // Checked without running timers, so undoing the sync switch must swap the knobs back at once.
    undo.undo();
    EXPECT_TRUE (t.syncRateKnob.isVisible());
    EXPECT_FALSE (t.knobs[FX_TrePanPnl::rate].isVisible());

    // Both rate knobs carry the free rate's assignments.
    t.unitTree.setProperty (t.head + "c1", 3.0, nullptr);
    t.unitTree.setProperty (t.head + "c2", 0.5, nullptr);
    runTimersDueWithin (20);
    // c2 is the depth of the first slot. The synced knob has no slot properties of its own, so one
    // write has to reach the depth knobs of both.
    EXPECT_EQ (t.syncRateKnob.slots[0].depthKnob.getValue(), 0.5);
    EXPECT_EQ (t.knobs[FX_TrePanPnl::rate].slots[0].depthKnob.getValue(), 0.5);
}

TEST_F (FxVowelTrePanPanels, PowerDisablesTheControlsAndHidesOnlyTheDisplay)
{
    auto& t = addTrePan();
    auto& v = addVowel();
    runTimersDueWithin (150);
    // sendNotification makes the change reach the button's listeners as a click would; without it
    // the panel would not hear of the new state.
    t.powerButton.setToggleState (false, juce::sendNotification);
    v.powerButton.setToggleState (false, juce::sendNotification);
    runTimersDueWithin (20);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &t.knobLabels[4], &t.knobs[5], &t.syncRateKnob, &t.waveButton,
                                                                        &t.clockTypeButton, &t.syncButton, &t.ctrlSeqTarget,
                                                                        &v.captions[1], &v.knobs[2], &v.vowelKnob, &v.vowelBoxes[0],
                                                                        &v.modeButton, &v.morphButton, &v.morphSlider, &v.morphMods,
                                                                        &v.vowelLabel, &v.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    // Power off hides the moving curve but leaves its backdrop, so the panel keeps its look.
    EXPECT_FALSE (t.waveDisp.isVisible());
    EXPECT_TRUE (t.waveDispBg.isVisible());
    EXPECT_TRUE (t.syncRateKnob.isVisible()) << "power leaves the rate knobs as they were";
    EXPECT_TRUE (v.vowelKnob.isVisible());

    t.powerButton.setToggleState (true, juce::sendNotification);
    runTimersDueWithin (20);
    EXPECT_TRUE (t.waveDisp.isVisible());
    EXPECT_TRUE (t.knobs[5].isEnabled());
    EXPECT_TRUE (t.waveDisp.isWatching()) << "the watchdog picks the polling up again once the display shows";
}

//==============================================================================
TEST_F (FxVowelTrePanPanels, InitializeWritesEveryDefaultAsADoubleWithoutUndo)
{
    auto& t = addTrePan();
    auto& v = addVowel();
    for (FX_UnitPanelBase* panel : { static_cast<FX_UnitPanelBase*> (&t), static_cast<FX_UnitPanelBase*> (&v) })
    {
        panel->unitTree.setProperty (panel->head + "d0", 0.9, &undo);
        panel->unitTree.setProperty (panel->head + "h0", 2.0, &undo);
        // This transaction stays empty as long as initialize() bypasses the undo manager, and
        // undo() then takes back the 0.9 written above. Were initialize() undoable, undo() would
        // revert the defaults and 0.9 would be back.
        undo.beginNewTransaction();
        panel->initialize();
        undo.undo();
        EXPECT_NE ((double) panel->unitTree[panel->head + "d0"], 0.9) << panel->head << " undo does not restore";
    }

    // The tremolo-pan's 41: the frame's three, h i j, k with its four slots, six knobs with theirs.
    juce::ValueTree bare ("F_C7_");
    // Copying from a tree without properties removes all those of the target, so what is counted
    // next was written by initialize() alone.
    t.unitTree.copyPropertiesFrom (bare, nullptr);
    t.initialize();
    // A value with its four slots makes five properties: 3 + 3 + 5 + 6 * 5 = 41. A control added
    // to the panel changes this sum.
    EXPECT_EQ (t.unitTree.getNumProperties(), 41);
    // The type is tested apart from the value because an int or a string in a var would still
    // compare equal once cast to double.
    for (int i = 0; i < t.unitTree.getNumProperties(); ++i)
        EXPECT_TRUE (t.unitTree.getProperty (t.unitTree.getPropertyName (i)).isDouble()) << t.unitTree.getPropertyName (i).toString();
    EXPECT_EQ ((double) t.unitTree["F_C7_k0"], 4.0);
    EXPECT_EQ ((double) t.unitTree["F_C7_k4"], 0.0);
    EXPECT_EQ ((double) t.unitTree["F_C7_i0"], 1.0);

    v.initialize();
    for (auto [suffix, value] : { std::pair { "0", 0.0 }, { "g0", 0.0 }, { "d0", 0.5 }, { "e4", 0.0 }, { "f0", 1.0 }, { "l3", 0.0 },
                                  { "i0", 0.0 }, { "j0", 1.0 }, { "k0", 3.0 } })
    {
        const auto stored = v.unitTree[v.head + suffix];
        EXPECT_TRUE (stored.isDouble()) << suffix;
        EXPECT_EQ ((double) stored, value) << suffix;
    }
}

TEST_F (FxVowelTrePanPanels, PresetsKeepTheModulationSlots)
{
    struct Row
    {
        int fxId;
        std::vector<juce::String> slots;
    };
    // The morph's pair is the vowel's fifth set; the synced rate has none of its own.
    for (const auto& row : { Row { vowel, { "c", "d", "e", "f", "l" } }, Row { trePan, { "c", "d", "e", "f", "g", "l" } } })
    {
        auto& panel = add (row.fxId);
        juce::ValueTree preset ("Preset");
        for (const auto& letter : row.slots)
        {
            // The tree and the preset get different depths, 0.4 and -0.7, so the check can tell
            // which of them survived the load. Preset keys carry no panel head, and their values
            // are strings.
            panel.unitTree.setProperty (panel.head + letter + "2", 0.4, nullptr);
            preset.setProperty (letter + "2", "-0.7", nullptr);
        }
        // An ordinary value that must get through: it shows that the preset was applied at all,
        // and not that the slots survived because nothing was loaded.
        preset.setProperty ("d0", "0.25", nullptr);
        panel.loadUnitStateFromVt (preset);
        EXPECT_EQ ((double) panel.unitTree[panel.head + "d0"], 0.25) << row.fxId;
        for (const auto& letter : row.slots)
            EXPECT_EQ ((double) panel.unitTree[panel.head + letter + "2"], 0.4) << row.fxId << letter;
    }
}

//==============================================================================
TEST_F (FxVowelTrePanPanels, ControlBoundsInTheContent)
{
    auto& v = addVowel();
    auto& t = addTrePan();
    // The areas are passed straight to layOutContent(), so the expected bounds do not depend on
    // the size the rack gives the panels.
    const auto vowelArea = juce::Rectangle<int> (0, 0, 200, 300), trePanArea = juce::Rectangle<int> (0, 0, 300, 400);

    struct Row
    {
        juce::Component& control;
        juce::Rectangle<int> bounds;
    };
    v.layOutContent (vowelArea);
    const Row vowelRows[] {
        { v.morphButton, { 114, 20, 63, 25 } }, { v.vowelLabel, { 23, 20, 82, 25 } }, { v.vowelKnob, { 36, 66, 128, 43 } },
        { v.modeButton, { 10, 135, 180, 36 } }, { v.captions[0], { 11, 188, 56, 26 } }, { v.knobs[0], { 11, 216, 56, 73 } },
        { v.captions[1], { 72, 188, 56, 26 } }, { v.knobs[2], { 133, 216, 56, 73 } },
    };
    for (const auto& row : vowelRows)
        EXPECT_EQ (row.control.getBounds(), row.bounds) << row.control.getName();
    EXPECT_EQ (v.background.getDrawableBounds(), juce::Rectangle<float> (9, 9, 182, 167)) << "the upper box and the character row";

    v.unitTree.setProperty (v.head + "g0", 1.0, nullptr);
    // Laid out again with morph on, the state in which these controls show. The boxes and the
    // slider span the same width: the last box ends at 127 + 25 = 152 and the slider at 20 + 132 =
    // 152.
    v.layOutContent (vowelArea);
    const Row morphRows[] {
        { v.vowelBoxes[0], { 20, 59, 25, 26 } }, { v.vowelBoxes[1], { 74, 59, 25, 26 } }, { v.vowelBoxes[2], { 127, 59, 25, 26 } },
        { v.morphSlider, { 20, 91, 132, 21 } }, { v.morphMods, { 160, 59, 20, 53 } },
    };
    for (const auto& row : morphRows)
        EXPECT_EQ (row.control.getBounds(), row.bounds) << row.control.getName();

    t.layOutContent (trePanArea);
    const Row trePanRows[] {
        { t.syncButton, { 19, 12, 88, 41 } },        { t.clockTypeButton, { 12, 60, 102, 41 } },
        { t.waveButton, { 121, 12, 89, 89 } },       { t.waveDisp, { 223, 17, 60, 79 } },
        { t.knobLabels[0], { 16, 113, 82, 34 } },    { t.knobs[0], { 16, 150, 82, 98 } },
        { t.syncRateKnob, { 16, 150, 82, 98 } },     { t.knobLabels[2], { 202, 113, 82, 34 } },
        { t.knobLabels[3], { 16, 253, 82, 37 } },    { t.knobs[5], { 202, 290, 82, 98 } },
    };
    for (const auto& row : trePanRows)
        EXPECT_EQ (row.control.getBounds(), row.bounds) << row.control.getName();
    // The backdrop surrounds the display by 5 pixels on all sides: 218 + 5 = 223, 12 + 5 = 17, 70
    // - 10 = 60 and 89 - 10 = 79.
    EXPECT_EQ (t.waveDispBg.getDrawableBounds(), juce::Rectangle<float> (218, 12, 70, 89));

    // Minimised, the panel's own controls stay where they were.
    t.minimizeButton.setToggleState (true, juce::sendNotification);
    // At this width a fresh layout would move the button, so unchanged bounds show that the
    // minimised panel skips it.
    t.setBounds (0, 0, 30, 188);
    EXPECT_EQ (t.waveButton.getBounds(), juce::Rectangle<int> (121, 12, 89, 89));
}

//==============================================================================
TEST (TrePanWaveSelector, ButtonsInTwoByTwo)
{
    TrePanWaveButton selector;
    struct Row
    {
        int width, height;
        juce::Rectangle<int> bounds[4];
    };
    // One pixel is left free around the grid and the rest is halved, with an odd pixel going to
    // the right column and the bottom row: 91 - 2 = 89 splits into 44 and 45. At 1 x 1 nothing is
    // left, and the sizes stop at 0 instead of turning negative.
    const Row rows[] { { 90, 60, { { 1, 1, 44, 29 }, { 45, 1, 44, 29 }, { 1, 30, 44, 29 }, { 45, 30, 44, 29 } } },
                       { 91, 61, { { 1, 1, 44, 29 }, { 45, 1, 45, 29 }, { 1, 30, 44, 30 }, { 45, 30, 45, 30 } } },
                       { 1, 1, { { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 } } } };
    for (const auto& row : rows)
    {
        selector.setSize (row.width, row.height);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (selector.getButton (i).getBounds(), row.bounds[i]) << row.width << 'x' << row.height << ' ' << i;
    }
    using B = juce::Button;
    // Buttons are marked as connected where they touch a neighbour: the top left one on its right
    // and bottom, the bottom right one on its left and top.
    EXPECT_EQ (selector.getButton (0).getConnectedEdgeFlags(), B::ConnectedOnRight | B::ConnectedOnBottom);
    EXPECT_EQ (selector.getButton (3).getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnTop);
}

TEST (TrePanWaveSelector, AClickWritesOnceAndAStoredValueRelightsTruncatedWithinRange)
{
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree tree ("F_C7_");
    tree.setProperty ("F_C7_h0", 2.0, nullptr);
    TrePanWaveButton selector;
    selector.prepareParams (tree, attacher, "F_C7_h0");
    EXPECT_EQ (selector.getLitButton(), 2) << "the stored index lights at once";

    // Created after the binding, so the count covers the clicks and not what prepareParams() may
    // do.
    PropertyWrites writes (tree, "F_C7_h0");
    undo.beginNewTransaction();
    selector.getButton (1).triggerClick();
    runTimersDueWithin (150);
    EXPECT_EQ ((double) tree["F_C7_h0"], 1.0);
    EXPECT_EQ (writes.count, 1);
    EXPECT_EQ (selector.getLitButton(), 1);

    selector.getButton (1).triggerClick();
    runTimersDueWithin (150);
    EXPECT_EQ (writes.count, 1) << "the lit button writes nothing";

    undo.undo();
    runTimersDueWithin (150);
    EXPECT_EQ (selector.getLitButton(), 2) << "undo relights the previous wave";

    // A burst is followed once, 100 ms after its last value.
    tree.setProperty ("F_C7_h0", 0.0, nullptr);
    tree.setProperty ("F_C7_h0", 1.0, nullptr);
    tree.setProperty ("F_C7_h0", 3.0, nullptr);
    // Still the wave from before the burst: the three writes have reached the tree, but no timer
    // has run yet.
    EXPECT_EQ (selector.getLitButton(), 2) << "not before the message loop has waited";
    runTimersDueWithin (150);
    EXPECT_EQ (selector.getLitButton(), 3);

    // The index slider moves in whole steps within its range: a stored fraction is rounded to the
    // nearest wave, a stored index beyond the waves held to the last, and either written back, so
    // the engine (which cuts it) and the buttons agree.
    tree.setProperty ("F_C7_h0", 1.7, nullptr);
    runTimersDueWithin (150);
    EXPECT_EQ (selector.getLitButton(), 2);
    EXPECT_EQ ((double) tree["F_C7_h0"], 2.0);
    tree.setProperty ("F_C7_h0", 7.0, nullptr);
    runTimersDueWithin (150);
    EXPECT_EQ (selector.getLitButton(), 3);
    EXPECT_EQ ((double) tree["F_C7_h0"], 3.0) << "held to the range and written back";
}

//==============================================================================
TEST (TrePanWaveDisplay, TwoSineCyclesFillTheCurveArea)
{
    LoneDisplay lone;
    auto& display = lone.display;
    const auto area = display.getCurveArea();
    // The side margins are 2 pixels. Above and below, 12 % of the height stays free: 0.12 * 80 =
    // 9.6, which leaves 80 - 19.2 = 60.8. The curve itself keeps one more pixel inside, hence 3 to
    // 117 and 10.6 to 69.4 below.
    EXPECT_EQ (area.getX(), 2.0f);
    EXPECT_NEAR (area.getY(), 9.6f, 1e-5f);
    EXPECT_EQ (area.getWidth(), 116.0f);
    EXPECT_NEAR (area.getHeight(), 60.8f, 1e-5f);
    const auto bounds = display.getBaseCurve().getBounds();
    EXPECT_NEAR (bounds.getX(), 3.0f, 1e-3f);
    EXPECT_NEAR (bounds.getRight(), 117.0f, 1e-3f);
    EXPECT_NEAR (bounds.getY(), 10.6f, 1e-3f);
    EXPECT_NEAR (bounds.getBottom(), 69.4f, 1e-3f);

    // The sine as drawn: rising first from mid-height, two cycles, the offset curve on top of it.
    const auto base = pointsOf (display.getBaseCurve());
    ASSERT_EQ (base.size(), (size_t) TrePanWaveDispPanel::numPoints);
    // Middle and half height of the curve's range: (10.6 + 69.4) / 2 = 40 and (69.4 - 10.6) / 2 =
    // 29.4. Since y grows downwards, the height is taken as centre minus y.
    const float centre = 40.0f, half = 29.4f;
    for (size_t i = 0; i < base.size(); ++i)
        EXPECT_NEAR ((centre - base[i].y) / half, std::sin (4.0 * juce::MathConstants<double>::pi * (double) i / 127.0), 0.01) << i;
    EXPECT_LT (base[1].y, base[0].y);
    EXPECT_EQ (pointsOf (display.getOffsetCurve()), base);
}

TEST (TrePanWaveDisplay, SettingsShapeTheCurves)
{
    LoneDisplay lone;
    // Go by the effect and not by the field names: shapeCurve shifts the offset curve against the
    // base one, shape moves the start position, and lrOffset squares the wave.
    auto& r = lone.fxData.trePan;
    // Reads the path anew at each call, because redraw() changes the curves; a stored copy would
    // show the previous setting.
    const auto base = [&lone] { return pointsOf (lone.display.getBaseCurve()); };
    const auto offset = [&lone] { return pointsOf (lone.display.getOffsetCurve()); };

    // L-R offset of half a cycle: the offset sine is the base one mirrored about the middle.
    r.shapeCurve.value = 0.5f;
    lone.redraw();
    for (size_t i = 0; i < base().size(); ++i)
        EXPECT_NEAR (offset()[i].y, 80.0f - base()[i].y, 0.05f) << i;
    // Back to its default before the next setting is tried, so that each step sees the effect of
    // one setting alone.
    r.shapeCurve.value = 0.0f;

    // Start position a quarter: the sine starts at its top.
    r.shape.value = 0.25f;
    lone.redraw();
    EXPECT_NEAR (base().front().y, 10.6f, 0.05f);
    r.shape.value = 0.0f;

    // Depth 0: 1 % of the height, around the middle.
    r.depth.value = 0.0f;
    lone.redraw();
    // The full curve is 58.8 pixels high, and 1 % of that is 0.588: at depth 0 a thin line remains
    // rather than nothing.
    EXPECT_NEAR (lone.display.getBaseCurve().getBounds().getHeight(), 0.588f, 1e-3f);
    EXPECT_NEAR (lone.display.getBaseCurve().getBounds().getCentreY(), 40.0f, 1e-3f);
    r.depth.value = 1.0f;

    // Shape 1: nearly square, most points near the top or the bottom.
    r.lrOffset.value = 1.0f;
    lone.redraw();
    // The limits lie 3.4 pixels inside the extremes of 10.6 and 69.4. A plain sine has just under
    // a third of its points beyond them, so a count above 100 needs a clearly squared wave.
    int nearEdge = 0;
    for (auto p : base())
        nearEdge += (p.y < 14.0f || p.y > 66.0f) ? 1 : 0;
    EXPECT_GT (nearEdge, 100);
}

TEST (TrePanWaveDisplay, AStoredWaveformBeyondTheTablesDrawsTheLastAndNoHeightKeepsTheCurves)
{
    LoneDisplay lone, rising;
    rising.fxData.trePan.waveform = 3;
    rising.redraw();
    lone.fxData.trePan.waveform = 7;
    lone.redraw();
    // Waveform 7 must give the very points of waveform 3, the last one, which shows that the index
    // is held to the range and not wrapped.
    EXPECT_EQ (pointsOf (lone.display.getBaseCurve()), pointsOf (rising.display.getBaseCurve()));

    // The rising ramp: each cycle rises and drops within its last step.
    const auto ramp = pointsOf (rising.display.getBaseCurve());
    // A larger y is lower on screen, so point 0 lies below point 30, which is still within the
    // first of the two cycles.
    EXPECT_GT (ramp[0].y, ramp[30].y);

    const auto before = pointsOf (lone.display.getBaseCurve());
    // With no height there is no area to draw in, and the earlier curves have to stay. The width
    // of 2 further down has the same effect, as the side margins alone take 4 pixels.
    lone.draw (120, 0);
    EXPECT_EQ (pointsOf (lone.display.getBaseCurve()), before);
    lone.draw (2, 80);
    EXPECT_EQ (pointsOf (lone.display.getBaseCurve()), before);
}

TEST (TrePanWaveDisplay, TheWatchdogOutlivesAHierarchyChangeWhileHidden)
{
    LoneDisplay lone;
    juce::Component parent;
    // The parent is on no desktop, so the display counts as not showing although its visible flag
    // is set. Adding it still triggers the hierarchy change that clears the curves.
    parent.addAndMakeVisible (lone.display);
    EXPECT_FALSE (lone.display.isPolling()) << "not showing";
    EXPECT_TRUE (lone.display.isWatching());
    EXPECT_TRUE (lone.display.getBaseCurve().isEmpty()) << "a hierarchy change while hidden clears the curves";

    // Hidden before it is removed, so that the second hierarchy change meets an invisible display;
    // the watchdog must survive that too, or nothing would restart the polling later.
    lone.display.setVisible (false);
    parent.removeChildComponent (&lone.display);
    EXPECT_TRUE (lone.display.isWatching());

    // Drawn anew from the settings at the next paint.
    lone.draw (120, 80);
    EXPECT_FALSE (lone.display.getBaseCurve().isEmpty());
}
} // namespace
