/*
 * Checks how the trigger envelope, repeat, reverse and tape stop panels tie their controls to the
 * rack tree, the undo manager and their layout. The tests add units through the fixture, change a
 * slider, a button or a tree property, let the timers run with settle(), and then read the other
 * side. sliderOf() maps a property suffix to the slider that shows it, so one table can cover
 * different panel classes. Timing is part of what is tested: some checks are made before settle()
 * to show that a change has not arrived yet, or that it needs no timer.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_RepeatPnl.h"
#include "gui/fx/FX_ReversePnl.h"
#include "gui/fx/FX_TapeStopPnl.h"
#include "gui/fx/FX_TrigEnvPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

// The trigger envelope, repeat, reverse and tape stop panels in a real rack, bound to the rack
// tree of a processor.
namespace
{
using namespace qoguitest;

constexpr int tapeStop = 38, reverse = 39, repeat = 40, trigEnv = 41;

struct FxTimePanels : ::testing::Test, FxRackFixture
{
    // The size handed to the rack fixture; tests that depend on a panel's size set its bounds
    // themselves.
    FxTimePanels() : FxRackFixture (1100, 300) {}

    FX_TimeFxPanelBase& add (int fxId)
    {
        content().addModule (fxId, 1);
        // Expects one of the four time units: for another id the cast gives null, which is
        // dereferenced here.
        return *dynamic_cast<FX_TimeFxPanelBase*> (content().findPanel (fxId));
    }
    template <typename Panel>
    Panel& add (int fxId)
    {
        // Panel cannot be deduced from the argument, so this call picks the plain add() above and
        // does not recurse. A wrong Panel type throws std::bad_cast.
        return dynamic_cast<Panel&> (add (fxId));
    }

    /** Lets the tree's value listeners and the panels' short timers run. */
    void settle (int ms = 20) { runTimersDueWithin (ms); }
};

/** The slider showing property suffix of a panel. */
juce::Slider& sliderOf (FX_TimeFxPanelBase& panel, const juce::String& suffix)
{
    if (auto* env = dynamic_cast<FX_TrigEnvPnl*> (&panel))
    {
        if (suffix == "h0") return env->shapeSlider;
        if (suffix == "i0") return env->gainSlider;
        // The letter's place in the string is the knob's index: "e0" is at 2 and gives knobs[2].
        // The suffix has to be one the panel shows, since a letter not found gives -1 and an index
        // far out of range.
        return env->knobs[(size_t) juce::String ("cdef").indexOf (suffix.substring (0, 1))].valueSlider;
    }
    // Repeat and reverse. Here d0 is the synced time with a knob of its own, while in the trigger
    // envelope d0 is one of the four main knobs.
    if (auto* play = dynamic_cast<FX_PlaybackPanelBase*> (&panel))
    {
        if (suffix == "d0") return play->syncTimeKnob.valueSlider;
        if (suffix == "k0") return play->lpSlider;
        if (suffix == "l0") return play->hpSlider;
        if (suffix == "m0") return play->panKnob.valueSlider;
        // d is missing from the string because the synced time is handled above: "h0" gives
        // knobs[1] and "j0" knobs[3].
        return play->knobs[(size_t) juce::String ("chij").indexOf (suffix.substring (0, 1))].valueSlider;
    }
    auto& tape = dynamic_cast<FX_TapeStopPnl&> (panel);
    // Any suffix other than d0 gives the free time, so a wrong one goes unnoticed here.
    return suffix == "d0" ? tape.syncTimeKnob.valueSlider : tape.freeTimeKnob.valueSlider;
}

juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

//==============================================================================
TEST_F (FxTimePanels, ValueTexts)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
        const char* text;
    };

    // value < 0: the fresh unit's text.
    const Row rows[] {
        { trigEnv, "c0", -1, "0.03 ms" }, { trigEnv, "d0", -1, "58.8 ms" }, { trigEnv, "e0", -1, "183 ms" },
        { trigEnv, "f0", -1, "100%" },    { trigEnv, "h0", -1, "50" },      { trigEnv, "i0", -1, "0.0dB" },
        { trigEnv, "c0", 1, "300 ms" },   { trigEnv, "d0", 1, "1000 ms" },  { trigEnv, "e0", 1, "1000 ms" },
        { trigEnv, "i0", 0.75, "+6.0dB" }, { trigEnv, "i0", 0.25, "-6.0dB" }, { trigEnv, "i0", 1, "+12.0dB" },
        { trigEnv, "c0", 0.1, "5.6 ms" }, { trigEnv, "c0", 0.01, "0.51 ms" }, { trigEnv, "f0", 0.999, "99%" },

        { repeat, "c0", -1, "126 ms" },  { repeat, "c0", 0, "5 ms" },      { repeat, "c0", 0.5, "187 ms" },
        { repeat, "c0", 1, "1000 ms" },  { repeat, "h0", -1, "x1.0" },     { repeat, "h0", 0, "x0.25" },
        { repeat, "h0", 0.25, "x0.62" }, { repeat, "h0", 0.5001, "x1" },   { repeat, "h0", 0.75, "x2.5" },
        { repeat, "h0", 1, "x4" },       { repeat, "i0", -1, "100" },      { repeat, "j0", -1, "100 %" },
        { repeat, "j0", 0.5, "50 %" },   { repeat, "k0", -1, "20 kHz" },   { repeat, "k0", 0.5, "1 kHz" },
        { repeat, "k0", 0, "50 Hz" },    { repeat, "l0", -1, "20 Hz" },    { repeat, "l0", 0.5, "316.6 Hz" },
        { repeat, "l0", 1, "5 kHz" },    { repeat, "d0", -1, "1/32" },     { repeat, "d0", 0, "1/128" },
        { repeat, "d0", 7, "1/1" },

        { reverse, "c0", 0.4f, "126 ms" }, { reverse, "h0", 0.75, "x2.5" }, { reverse, "l0", 0.5, "316.6 Hz" },
        { reverse, "d0", -1, "1/32" },

        { tapeStop, "c0", -1, "735 ms" }, { tapeStop, "c0", 0, "5 ms" }, { tapeStop, "c0", 1, "4000 ms" },
        { tapeStop, "d0", -1, "1/4" },    { tapeStop, "d0", 0, "1/64" }, { tapeStop, "d0", 6, "1/1" },
    };

    for (const auto& row : rows)
    {
        auto& slider = sliderOf (add (row.fxId), row.suffix);
        if (row.value >= 0)
            slider.setValue (row.value);
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.suffix << ' ' << row.value;
    }
}

TEST_F (FxTimePanels, SyncedTextsNameTheClockTypeOnceItsCommandHasCome)
{
    auto& panel = add<FX_RepeatPnl> (repeat);
    auto& tape = add<FX_TapeStopPnl> (tapeStop);

    // The two panels get their clock type by different routes: repeat by a click on its selector,
    // tape stop by a write to its property g0.
    panel.clockTypeButton.getButton (1).triggerClick();
    tape.unitTree.setProperty (tape.head + "g0", 2.0, nullptr);
    tape.syncTimeKnob.valueSlider.setValue (4.0);
    // triggerClick() only posts the click, so the text must still be the old one here.
    EXPECT_EQ (shownText (panel.syncTimeKnob.valueSlider), "1/32") << "not before the selector's command";

    settle (250);
    // Index 2 is 1/32 and index 4 of the tape stop is 1/4; clock type 1 adds a T and 2 adds a D.
    EXPECT_EQ (shownText (panel.syncTimeKnob.valueSlider), "1/32T");
    EXPECT_EQ (shownText (tape.syncTimeKnob.valueSlider), "1/4D");

    // A stored index beyond the knob's range never reads past the names.
    for (auto* text : { "2/1", "4/1" })
        EXPECT_NE (FX_TimeFxPanelBase::syncedTimeText (FX_PlaybackPanelBase::rateNames(), 7.0, 0), text);
    // Indices are held to the list: 99 gives the last name, which differs between the two lists,
    // and -3 gives the first. Index 7 of the playback rates is 1/1, so the last name lies beyond
    // what the knob can reach.
    EXPECT_EQ (FX_TimeFxPanelBase::syncedTimeText (FX_PlaybackPanelBase::rateNames(), 99.0, 0), "2/1");
    EXPECT_EQ (FX_TimeFxPanelBase::syncedTimeText (FX_TapeStopPnl::rateNames(), 99.0, 0), "4/1");
    EXPECT_EQ (FX_TimeFxPanelBase::syncedTimeText (FX_TapeStopPnl::rateNames(), -3.0, 1), "1/64T");
}

TEST_F (FxTimePanels, ATrackTurnsTheEnvelopeTimesIntoPlainNumbers)
{
    auto& panel = add<FX_TrigEnvPnl> (trigEnv);
    // Menu results count from firstMenuId, which stands for no track: firstMenuId + 3 selects
    // track 3.
    panel.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 3);
    settle();
    ASSERT_EQ (panel.getTrack(), 3);

    // With a track the knobs show their value times 100 instead of a time. These are the defaults
    // 0, 0.25 and 0.5; the middle one goes back to 58.8 ms once the track is removed.
    const char* plain[] { "0", "25", "50" };
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ (shownText (panel.knobs[k].valueSlider), plain[k]);

    panel.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId);
    settle();
    EXPECT_EQ (shownText (panel.knobs[1].valueSlider), "58.8 ms");
}

//==============================================================================
TEST_F (FxTimePanels, InitializeWritesEveryDefaultAsADoubleWithoutUndo)
{
    struct Row
    {
        int fxId;
        const char* suffix;
        double value;
    };
    // (double) 0.4f is not the same number as 0.4, and the comparison below is exact, so the cast
    // has to stay. The other values are exact in binary.
    const Row rows[] { { trigEnv, "k0", 0.0 },  { trigEnv, "d0", 0.25 }, { trigEnv, "g4", 0.0 }, { trigEnv, "i0", 0.5 },
                       { repeat, "c0", (double) 0.4f }, { repeat, "d3", 0.0 }, { repeat, "k0", 1.0 }, { repeat, "m4", 0.0 },
                       { reverse, "d0", 2.0 }, { tapeStop, "d0", 4.0 }, { tapeStop, "d1", 0.0 }, { tapeStop, "d4", 0.0 },
                       { tapeStop, "a0", 1.0 } };

    for (int fxId : { trigEnv, repeat, reverse, tapeStop })
    {
        auto& panel = add (fxId);
        panel.unitTree.setProperty (panel.head + "c0", 0.9, &undo);
        panel.unitTree.setProperty (panel.head + "d0", 1.0, &undo);
        // Separates the two writes above from initialize(). If initialize() used the undo manager,
        // the undo would take back the reset and bring c0 to 0.9 again.
        undo.beginNewTransaction();
        panel.initialize();
        undo.undo();
        EXPECT_NE ((double) panel.unitTree[panel.head + "c0"], 0.9) << fxId << " undo does not restore";
    }

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        const auto stored = panel.unitTree[panel.head + row.suffix];
        // The type is part of the contract, and it also catches a missing property, which would
        // otherwise pass as 0.0.
        EXPECT_TRUE (stored.isDouble()) << row.fxId << row.suffix;
        EXPECT_EQ ((double) stored, row.value) << row.fxId << row.suffix;
    }
}

TEST_F (FxTimePanels, PresetExclusionsAreTheModulationSlotsAfterTheFramesOwn)
{
    // Builds the expected keys in order: the four of the frame, then slots 1 to 4 of each letter.
    // Three letters make 4 + 3 * 4 = 16 keys, seven make 32. The vectors are compared element by
    // element, so the order of the letters counts too.
    const auto list = [] (std::initializer_list<char> letters)
    {
        std::vector<juce::String> keys { "a0", "b0", "z0", "z1" };
        for (auto letter : letters)
            for (int slot = 1; slot <= 4; ++slot)
                keys.push_back (juce::String::charToString (letter) + juce::String (slot));
        return keys;
    };

    struct Exposed : FX_TimeFxPanelBase
    {
        static const std::vector<juce::String>& of (FX_TimeFxPanelBase& p) { return static_cast<Exposed&> (p).excludedPresetKeys; }
    };

    EXPECT_EQ (Exposed::of (add (tapeStop)), list ({ 'e', 'c', 'd' }));
    // k and l, the low and high pass, are not in the list, nor is any letter's own value such as
    // c0, so a preset may change those.
    EXPECT_EQ (Exposed::of (add (repeat)), list ({ 'e', 'c', 'd', 'h', 'i', 'j', 'm' }));
    EXPECT_EQ (Exposed::of (add (reverse)), list ({ 'e', 'c', 'd', 'h', 'i', 'j', 'm' }));
    EXPECT_EQ (Exposed::of (add (trigEnv)), list ({ 'g', 'c', 'd', 'e', 'f', 'h', 'i' }));

    // A unit preset changes the values and keeps every assignment.
    auto& panel = add (repeat);
    panel.unitTree.setProperty (panel.head + "c1", 5.0, nullptr);
    // A preset stores keys without the panel's head, and here its values are texts: "0.9" has to
    // come out as the number 0.9.
    juce::ValueTree preset ("Preset");
    preset.setProperty ("c0", "0.9", nullptr);
    preset.setProperty ("c1", "2", nullptr);
    preset.setProperty ("m3", "7", nullptr);
    panel.loadUnitStateFromVt (preset);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c0"], 0.9);
    // c1 keeps the 5.0 set before loading, not the preset's 2, and m3 does not take the 7.
    EXPECT_EQ ((double) panel.unitTree[panel.head + "c1"], 5.0);
    EXPECT_EQ ((double) panel.unitTree[panel.head + "m3"], 0.0);
}

TEST_F (FxTimePanels, AModulationOnTheSyncedTimeIsTheFreeTimesAssignment)
{
    for (int fxId : { repeat, tapeStop })
    {
        auto& panel = add (fxId);
        auto& synced = sliderOf (panel, "d0");
        // sliderOf() returns the value slider inside a knob; the modulation slots belong to the
        // knob around it.
        auto* syncedKnob = dynamic_cast<QoModulatableKnob*> (synced.getParentComponent());
        auto* freeKnob = dynamic_cast<QoModulatableKnob*> (sliderOf (panel, "c0").getParentComponent());
        ASSERT_NE (syncedKnob, nullptr);

        syncedKnob->slots[0].assignMenuResult (2); // a slot without a source drops its depth when it links
        syncedKnob->slots[0].depthKnob.setValue (0.8);
        // The synced knob shows d0, but its slots write to the c group: the depth of slot 0 lands
        // in c2. Both knobs thus edit one assignment, and switching sync keeps the modulation.
        EXPECT_EQ ((double) panel.unitTree[panel.head + "c2"], 0.8) << fxId;
        // Holds for a unit that has been bound but not reset: initialize() does store modulation
        // entries of the d group, as its own test shows.
        EXPECT_FALSE (panel.unitTree.hasProperty (panel.head + "d2")) << fxId << " no binding creates d1 .. d4";
        settle();
        // The other knob follows the tree through its listener, so it has to be read after
        // settle().
        EXPECT_EQ (freeKnob->slots[0].depthKnob.getValue(), 0.8) << fxId;
    }
}

//==============================================================================
TEST_F (FxTimePanels, TheTriggerGivesWayToTheMessageOnAUnitThatIsOnWithATrack)
{
    for (int fxId : { trigEnv, repeat, reverse, tapeStop })
    {
        auto& panel = add (fxId);
        // A second unit of another type that gets no track, to show that the message does not
        // spread through the rack.
        auto& plain = add (fxId == trigEnv ? tapeStop : trigEnv);
        settle (150);
        juce::Component* trigger = nullptr; // the button drawn as an icon
        // The panels name this button differently, so it is recognised by its icon property
        // instead of by class.
        for (auto* child : panel.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (button->getProperties().contains (QoLafProps::svgname))
                    trigger = button;
        ASSERT_NE (trigger, nullptr);

        panel.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId + 3);
        panel.powerButton.setToggleState (false, juce::sendNotification);
        settle();
        // Two rules meet here. The trigger is hidden as soon as the unit has a track, even with
        // the power off. The message needs a track, the unit on and the rack on, and each of the
        // three is taken away in turn below.
        EXPECT_FALSE (trigger->isVisible()) << fxId;
        EXPECT_FALSE (panel.ctrlSeqOverlay.isVisible()) << fxId << " off: no message";
        EXPECT_FALSE (panel.ctrlSeqTarget.isEnabled()) << fxId;

        panel.powerButton.setToggleState (true, juce::sendNotification);
        settle();
        EXPECT_TRUE (panel.ctrlSeqOverlay.isVisible()) << fxId;
        EXPECT_FALSE (panel.ctrlSeqOverlay.getPath().isEmpty()) << fxId;

        rack.getSidePanel().powerButton.setToggleState (false, juce::sendNotification);
        // Called by hand after the button so that the rack passes its power state on at once; the
        // message has to be gone without any timer run.
        rack.rackPwrStateChanged();
        EXPECT_FALSE (panel.ctrlSeqOverlay.isVisible()) << fxId << " rack off";
        rack.getSidePanel().powerButton.setToggleState (true, juce::sendNotification);
        rack.rackPwrStateChanged();
        settle (150);
        EXPECT_TRUE (panel.ctrlSeqOverlay.isVisible()) << fxId;
        EXPECT_FALSE (plain.ctrlSeqOverlay.isVisible()) << fxId << " never on a unit without a track";

        panel.ctrlSeqTarget.trackMenuResult (CtrlSeqTarget::firstMenuId);
        // Taking the track away works immediately, without settle().
        EXPECT_TRUE (trigger->isVisible()) << fxId;
        EXPECT_FALSE (panel.ctrlSeqOverlay.isVisible()) << fxId;
    }
}

TEST_F (FxTimePanels, SyncSwapsTheTimeKnobsInOnePlace)
{
    auto& repeatPanel = add<FX_RepeatPnl> (repeat);
    auto& tape = add<FX_TapeStopPnl> (tapeStop);
    settle (150);

    // Expects sync to be off on entry, since it starts from a visible free knob, and leaves it on.
    const auto check = [] (QoModulatableKnob& freeKnob, QoModulatableKnob& syncKnob, juce::Component& clock, juce::TextButton& sync)
    {
        EXPECT_TRUE (freeKnob.isVisible());
        EXPECT_FALSE (syncKnob.isVisible());
        EXPECT_FALSE (clock.isVisible());
        const auto place = freeKnob.getBounds();
        // The hidden knob is laid out as well, in the same place, so the switch is a matter of
        // visibility and needs no new layout.
        EXPECT_EQ (syncKnob.getBounds(), place);

        sync.triggerClick();
        runTimersDueWithin (20);
        EXPECT_FALSE (freeKnob.isVisible());
        EXPECT_TRUE (syncKnob.isVisible());
        EXPECT_TRUE (clock.isVisible());
        EXPECT_EQ (freeKnob.getBounds(), place) << "nothing relaid";
    };
    check (repeatPanel.knobs[0], repeatPanel.syncTimeKnob, repeatPanel.clockTypeButton, repeatPanel.syncButton);
    check (tape.freeTimeKnob, tape.syncTimeKnob, tape.clockTypeButton, tape.syncButton);

    // The tape stop was checked last, so its click is the newest step in the undo history.
    undo.undo(); // the tape stop's sync click
    settle();
    EXPECT_TRUE (tape.freeTimeKnob.isVisible()) << "an undo switches back too";
}

TEST_F (FxTimePanels, PowerEnablesEveryControlAndTheTrackBox)
{
    auto& env = add<FX_TrigEnvPnl> (trigEnv);
    auto& play = add<FX_ReversePnl> (reverse);
    settle (150);

    env.powerButton.setToggleState (false, juce::sendNotification);
    play.powerButton.setToggleState (false, juce::sendNotification);
    settle();
    // A sample of each kind of control: knob, bare slider, modulation pair, button and caption.
    for (auto* c : std::initializer_list<juce::Component*> { &env.knobs[0], &env.shapeSlider, &env.gainModKnobs, &env.trigButton,
                                                             &play.panKnob, &play.lpSlider, &play.syncButton, &play.knobLabels[3] })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_FALSE (env.envDisplay.isVisible());
    EXPECT_TRUE (env.titleLabel.isEnabled());
    // The power button has to stay enabled, or the unit could not be switched on again.
    EXPECT_TRUE (env.powerButton.isEnabled());

    // The reverse unit was switched off last, so its power is what the undo is checked on.
    undo.undo();
    settle();
    EXPECT_TRUE (play.panKnob.isEnabled()) << "power follows an undo";
}

//==============================================================================
TEST_F (FxTimePanels, TheEnvelopeFollowsEveryChangeOfItsValues)
{
    auto& panel = add<FX_TrigEnvPnl> (trigEnv);
    auto& display = panel.envDisplay;
    // Read before any timer has run: the display still has its own starting value, not the unit's
    // default of 0.25.
    EXPECT_EQ (display.hold, 0.3f) << "the initial values until the first refresh";
    settle (350);
    EXPECT_EQ (display.hold, 0.25f);

    const auto p = display.controlPoints();
    const auto& a = display.area;
    EXPECT_EQ (p.peak.x, a.getX()) << "attack 0: a vertical rise";
    // Each segment may take up to 0.35 of the width, scaled by its value: hold 0.25 covers 0.0875
    // of it and decay 0.5 covers 0.175, so with no attack the curve ends at 0.2625 of the width.
    EXPECT_FLOAT_EQ (p.holdEnd.x - p.peak.x, 0.35f * 0.25f * a.getWidth());
    EXPECT_FLOAT_EQ (p.end.x - p.holdEnd.x, 0.35f * 0.5f * a.getWidth());
    EXPECT_EQ (p.peak.y, a.getY());
    EXPECT_EQ (p.end.y, a.getBottom());

    // A drag, then its undo: the bound slider moves without a change message, the curve follows.
    panel.shapeSlider.setValue (0.0);
    // Closes the move to 0, so that the undo further down takes back just the move to 1 and
    // returns to a bend of 0.95.
    undo.beginNewTransaction();
    settle();
    EXPECT_NEAR (display.bend(), 0.95f, 1e-5f);
    panel.shapeSlider.setValue (1.0);
    undo.beginNewTransaction();
    settle();
    // The tolerance is a tenth of the expected value, so a bend of exactly 0 would fail. Shape 1
    // is nearly straight but not zero.
    EXPECT_NEAR (display.bend(), 0.000001f, 1e-7f);
    undo.undo();
    settle();
    EXPECT_NEAR (display.bend(), 0.95f, 1e-5f) << "undo";

    // Written straight to the tree without slider or undo manager; the curve has to follow the
    // property, not the drag.
    panel.unitTree.setProperty (panel.head + "d0", 1.0, nullptr);
    settle();
    EXPECT_EQ (display.hold, 1.0f) << "a preset or any other writer";

    panel.initialize();
    settle();
    EXPECT_EQ (display.hold, 0.25f);
    EXPECT_EQ (display.shape, 0.5f);
}

TEST_F (FxTimePanels, TheTriggerIsOnWhileHeldThroughTheUndoManager)
{
    auto& panel = add<FX_TrigEnvPnl> (trigEnv);
    settle (150);
    const auto g0 = panel.head + "g0";
    // The mouse handlers are called directly, and g0 is read with no settle() in between: press
    // and release each write at once.
    panel.trigButton.mouseDown (mouseEvent (panel.trigButton, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ ((int) panel.unitTree[g0], 1);
    panel.trigButton.mouseUp (mouseEvent (panel.trigButton));
    EXPECT_EQ ((int) panel.unitTree[g0], 0);
    EXPECT_TRUE (undo.canUndo());
}

//==============================================================================
TEST_F (FxTimePanels, LayoutStaysInsideTheContentAndMinimisedLaysOutNothing)
{
    for (int fxId : { trigEnv, repeat, reverse, tapeStop })
    {
        auto& panel = add (fxId);
        // Very small sizes are included because the space left after the margins can go below
        // zero.
        for (const juce::Rectangle<int> size : { juce::Rectangle<int> (0, 0, 300, 290), { 0, 0, 40, 30 }, { 0, 0, 3, 2 } })
        {
            panel.setBounds (size);
            for (auto* child : panel.getChildren())
            {
                EXPECT_GE (child->getWidth(), 0) << fxId;
                EXPECT_GE (child->getHeight(), 0) << fxId;
            }
        }

        panel.setBounds (0, 0, 300, 290);
        for (auto* child : panel.getChildren())
        {
            // Left out are hidden children, drawables and unitBgPanel; what remains has to lie
            // fully inside the panel.
            if (child->isVisible() && dynamic_cast<juce::Drawable*> (child) == nullptr && child != &panel.unitBgPanel)
            {
                EXPECT_TRUE (panel.getLocalBounds().contains (child->getBounds())) << fxId << ' ' << child->getName();
            }
        }

        // Whichever unit it is, c0 belongs to a knob that the full layout has placed, so its
        // bounds show whether a minimised resize moved anything.
        const auto before = sliderOf (panel, "c0").getParentComponent()->getBounds();
        panel.minimizeButton.setToggleState (true, juce::dontSendNotification);
        panel.setBounds (0, 0, 60, 290);
        EXPECT_EQ (sliderOf (panel, "c0").getParentComponent()->getBounds(), before) << fxId;
        panel.minimizeButton.setToggleState (false, juce::dontSendNotification);
    }
}

TEST_F (FxTimePanels, LayoutAtTheEditorsRackSize)
{
    // Units 159 pixels high as the editor's rack shows them, 1.25 × 169 and 0.65 × 169 wide.
    struct Row
    {
        int fxId;
        const char* control;
        juce::Rectangle<int> bounds;
    };
    // Bounds are exact pixels in the panel's coordinates. They also show how parts join: the Mix
    // caption ends at 95 + 16 = 111, where the Mix knob begins, and the LP caption ends at 169,
    // two pixels before its slider.
    const Row rows[] {
        { trigEnv, "trigger", { 124, 12, 55, 41 } },     { trigEnv, "Mix caption", { 163, 95, 42, 16 } },
        { trigEnv, "Mix", { 163, 111, 42, 43 } },        { repeat, "trigger", { 33, 12, 75, 41 } },
        { repeat, "Pan", { 147, 4, 57, 57 } },           { repeat, "LP caption", { 154, 69, 15, 16 } },
        { repeat, "LP", { 171, 69, 33, 16 } },           { repeat, "sync", { 27, 69, 17, 16 } },
        { repeat, "clock type", { 50, 69, 36, 16 } },    { reverse, "trigger", { 33, 12, 75, 41 } },
        { tapeStop, "trigger", { 29, 12, 49, 41 } },
    };

    const auto find = [] (FX_TimeFxPanelBase& panel, const juce::String& name) -> juce::Component*
    {
        // At most one of the three casts succeeds for a panel. Apart from "trigger", each name
        // uses its pointer unchecked, so a row must name a control that its unit has.
        auto* env = dynamic_cast<FX_TrigEnvPnl*> (&panel);
        auto* play = dynamic_cast<FX_PlaybackPanelBase*> (&panel);
        auto* tape = dynamic_cast<FX_TapeStopPnl*> (&panel);
        if (name == "trigger")
            return env != nullptr ? (juce::Component*) &env->trigButton : play != nullptr ? &play->activateButton : &tape->pauseButton;
        if (name == "Mix caption") return &env->knobLabels[3];
        if (name == "Mix") return &env->knobs[3];
        if (name == "Pan") return &play->panKnob;
        if (name == "LP caption") return &play->lpLabel;
        if (name == "LP") return &play->lpSlider;
        if (name == "sync") return &play->syncButton;
        if (name == "clock type") return &play->clockTypeButton;
        return nullptr;
    };

    for (const auto& row : rows)
    {
        auto& panel = add (row.fxId);
        // The fraction is dropped: 1.25 * 169 = 211.25 becomes 211 and 0.65 * 169 = 109.85 becomes
        // 109. Rounding instead would shift the expected bounds.
        panel.setBounds (0, 0, (int) (panel.getWidthFactor() * 169.0f), 159);
        auto* control = find (panel, row.control);
        // Stops the test at a name that find does not know, before the null pointer is used.
        ASSERT_NE (control, nullptr) << row.control;
        EXPECT_EQ (control->getBounds(), row.bounds) << row.fxId << ' ' << row.control;
    }

    auto& tape = add<FX_TapeStopPnl> (tapeStop);
    EXPECT_EQ (tape.syncTimeKnob.getBounds(), tape.freeTimeKnob.getBounds());
    EXPECT_LE (tape.ctrlSeqOverlay.getPath().getBounds().getRight(), (float) tape.pauseModKnobs.getX())
        << "the message stays in the Pause box";
}

TEST_F (FxTimePanels, MakersGiveEachKindItsLook)
{
    auto& play = add<FX_RepeatPnl> (repeat);
    // Index 2 is the knob of property i0, as in sliderOf().
    auto& knob = play.knobs[2];
    EXPECT_TRUE (knob.isNumberBox);
    EXPECT_EQ ((double) knob.valueSlider.getProperties()[QoLafProps::fontsize], 0.55);
    EXPECT_EQ (knob.valueSlider.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    EXPECT_GE (knob.slots[0].getY(), knob.valueSlider.getBottom()) << "slots beneath the box";
    // Equal tops mean that the two slots sit side by side, not one below the other.
    EXPECT_EQ (knob.slots[0].getY(), knob.slots[1].getY());
    EXPECT_EQ (play.syncButton.getProperties()[QoLafProps::outlinecolor].toString(), "ff8a8a8a");
    EXPECT_EQ (play.syncButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff858585));
    EXPECT_EQ (play.activateButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff525252));
    // The time knob's bar and the filter slider's bar differ in colour while their alpha is the
    // same, so a mix-up of the two makers shows here.
    EXPECT_EQ (play.knobs[0].valueSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0x1abfbfbf));
    EXPECT_EQ (play.lpSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0x1af1ebdf));
    EXPECT_EQ ((int) play.panKnob.valueSlider.getProperties()[QoLafProps::iscenter], 1);
    EXPECT_EQ (play.ctrlSeqOverlay.getFill().colour, juce::Colour (0xff3a80f0));
    EXPECT_EQ (play.knobLabels[0].getJustificationType(), juce::Justification::centredLeft);
    EXPECT_FALSE (play.knobLabels[0].isEditableOnDoubleClick());

    play.panKnob.valueSlider.setValue (0.005);
    // juce::Slider uses snapValue() while dragging and not in setValue(), so the snap is asked for
    // directly, with the drag mode a mouse would cause.
    EXPECT_EQ (play.panKnob.valueSlider.snapValue (0.005, juce::Slider::absoluteDrag), 0.0) << "the pan snaps to its centre";
}
} // namespace
