/*
 * Checks the resonator page: its five units, the input filter and the step sequencer. The fixture
 * shows page 5 first, and the cases then act through the controls, through host parameters or by
 * recalling a ValueTree, and compare widgets with parameters and tree properties. Button clicks
 * and parameter changes need their messages delivered, and some enabling and button lighting waits
 * for a timer, so the order of acting, waiting and checking matters.
 */
#include "FilterSectionFixture.h"

#include "gui/filter/Filter_ResonatorPanel.h"

using namespace qoguitest;

namespace
{
struct ResonatorPanelTest : FilterSectionFixture
{
    // The base fixture is complete by the time this body runs, so the section exists and can
    // switch to the page.
    ResonatorPanelTest() { showType (5); }

    // A cast to a reference throws std::bad_cast when page 5 has another type, so a wrong index
    // fails the case at once.
    Filter_ResonatorPanel& page() { return dynamic_cast<Filter_ResonatorPanel&> (section->getPage (5)); }
    Filter_ResonatorSeqPanel& seq() { return page().getSeqPanel(); }
    // The returned ValueTree is a handle to the shared node, so properties set through the copy
    // change the processor's own tree.
    juce::ValueTree tree() { return processor().filtermain; }
    juce::Slider& box (int unit, Resonator_UnitPanel::Box b) { return page().getUnit (unit).getBox (b).valueKnob; }

    /** Lets the page's delayed enabling run. */
    void waitForEnabling()
    {
        // The extra 100 ms carries the run past the page's own delay and not just up to it.
        runTimersDueWithin (Filter_ResonatorPanel::enableDelayMs + 100);
    }

    /** Presses the step strip at (x, y), drags to (x2, y2) and lets go. */
    void dragSteps (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {})
    {
        auto& steps = seq().getSteps();
        steps.mouseDown (mouseEvent (steps, mods, from, from));
        // The event's last point remains the press position during the drag and the release; only
        // the current position moves on.
        steps.mouseDrag (mouseEvent (steps, mods, to, from));
        steps.mouseUp (mouseEvent (steps, mods, to, from));
    }
};
} // namespace

TEST_F (ResonatorPanelTest, UnitBoxesShowNotesSemitonesCentsPanAndDecibels)
{
    struct Row
    {
        int unit;
        Resonator_UnitPanel::Box box;
        double value;
        const char* text;
    };
    using B = Resonator_UnitPanel::Box;
    // Unit 0 shows an absolute note: 61 is 5 octaves and 1 semitone, and as counting starts at C-1
    // it reads C#4. The other units show value - 24, so 31 reads +7st. Fine is v * 100 - 50, pan
    // is the distance from 0.5 times 200 (0.53 reads R: 6), and gain is v * 24 - 12.
    const Row rows[] {
        { 0, B::pitch, 0.0, "C-1" },   { 0, B::pitch, 36.0, "C2" },   { 0, B::pitch, 61.0, "C#4" },
        { 0, B::pitch, 72.0, "C5" },   { 1, B::pitch, 31.0, "+7st" }, { 2, B::pitch, 24.0, "0st" },
        { 3, B::pitch, 0.0, "-24st" }, { 0, B::fine, 0.505, "+0 ct" }, { 0, B::fine, 0.5, "0 ct" },
        { 1, B::fine, 0.0, "-50 ct" }, { 1, B::fine, 1.0, "+50 ct" }, { 0, B::pan, 0.25, "L: 50" },
        { 0, B::pan, 0.53, "R: 6" },   { 0, B::pan, 0.5, "C" },       { 4, B::pan, 0.0, "L: 100" },
        { 0, B::gain, 0.75, "+6 dB" }, { 0, B::gain, 0.5, "0 dB" },   { 2, B::gain, 0.0, "-12 dB" },
        { 2, B::gain, 1.0, "+12 dB" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (box (r.unit, r.box).getTextFromValue (r.value), r.text) << "unit " << r.unit << " box " << r.box
                                                                           << " value " << r.value;
}

TEST_F (ResonatorPanelTest, UnitsAreNumberedAndTheRootIsTheNote)
{
    for (int u = 0; u < Resonator_UnitPanel::numUnits; ++u)
    {
        auto& unit = page().getUnit (u);
        EXPECT_EQ (unit.getNumberLabel().getText(), juce::String (u + 1));
        EXPECT_EQ (unit.getBox (Resonator_UnitPanel::pitch).nameLabel.getText(), u == 0 ? "Note" : "Pitch");
    }
    // The pitch box holds plain semitone steps, so 30 arrives in the parameter as 30 and not
    // scaled to 0 .. 1.
    box (1, Resonator_UnitPanel::pitch).setValue (30.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (param ("A6_f0"), 30.0f);
}

TEST_F (ResonatorPanelTest, PanSnapsToTheCentreWithinItsBand)
{
    auto& pan = dynamic_cast<FxKnob&> (box (1, Resonator_UnitPanel::pan));
    EXPECT_DOUBLE_EQ (pan.snapValue (0.48, juce::Slider::absoluteDrag), 0.5);
    // The band takes in 0.47 at its lower end but leaves 0.53 alone at the upper one, so a change
    // to the comparison at either end shows up here.
    EXPECT_DOUBLE_EQ (pan.snapValue (0.47, juce::Slider::absoluteDrag), 0.5);
    EXPECT_DOUBLE_EQ (pan.snapValue (0.53, juce::Slider::absoluteDrag), 0.53);
}

TEST_F (ResonatorPanelTest, UnitRecallFromAnEmptyTreeGivesTheTreeDefaultsAndClearsEverySlot)
{
    // In these ids suffix 1 is the first slot's source and 2 its depth, 3 and 4 the same for the
    // second slot. Both slots are filled beforehand so that the recall has something to clear.
    for (auto* id : { "A6_c1", "A6_l3" })
        tree().setProperty (id, 2, nullptr);
    for (auto* id : { "A6_c2", "A6_l4" })
        tree().setProperty (id, 0.6, nullptr);
    // Unit 3 is switched off first, so finding it on afterwards shows that a missing power
    // property recalls as on.
    setParam ("A6_a3", 0.0f);
    deliverPendingMessages();

    page().loadStateFromVt (juce::ValueTree ("reso"));
    deliverPendingMessages();

    const char* pans[] { "A6_d0", "A6_h0", "A6_l0", "A6_p0", "A6_t0" };
    // The default pans spread the units: centre, half left, half right, full left, full right.
    const float panDefaults[] { 0.5f, 0.25f, 0.75f, 0.0f, 1.0f };
    for (int u = 0; u < 5; ++u)
    {
        EXPECT_TRUE (page().getUnit (u).getPowerButton().getToggleState()) << u;
        EXPECT_FLOAT_EQ ((float) tree()[pans[u]], panDefaults[u]) << u;
    }
    // Unit 0 falls back to note 36, which reads C2, and unit 4 to 24, which reads 0st.
    EXPECT_FLOAT_EQ (param ("A6_b0"), 36.0f);
    EXPECT_FLOAT_EQ (param ("A6_r0"), 24.0f);
    EXPECT_FLOAT_EQ ((float) tree()["A6_g0"], 0.5f);
    EXPECT_FLOAT_EQ ((float) tree()["A6_u0"], 0.5f);
    for (auto* id : { "A6_c1", "A6_c2", "A6_l3", "A6_l4" })
        EXPECT_EQ ((double) tree()[id], 0.0) << id;

    juce::ValueTree off ("reso");
    off.setProperty ("A6_a2", 0.5, nullptr);
    page().loadStateFromVt (off);
    EXPECT_FALSE (page().getUnit (2).getPowerButton().getToggleState()) << "on needs more than 0.5";
    EXPECT_FALSE (page().getUnit (2).getBox (Resonator_UnitPanel::fine).isEnabled());
    EXPECT_EQ (page().getUnit (2).getPowerButton().getButtonText(), "OFF");
}

TEST_F (ResonatorPanelTest, InputFilterTypeAndFreqFollowItsPowerAfterTheDelay)
{
    ASSERT_EQ ((int) tree()["A6_v0"], 0);
    // The greying of the type buttons and the frequency knob comes after a delay, so checking
    // sooner could still find them enabled. Decay, color and gain do not depend on the input
    // filter's power.
    waitForEnabling();
    EXPECT_FALSE (page().getTypeButton().isEnabled());
    EXPECT_FALSE (page().getKnob (Filter_ResonatorPanel::freq).isEnabled());
    for (auto k : { Filter_ResonatorPanel::decay, Filter_ResonatorPanel::color, Filter_ResonatorPanel::gain })
        EXPECT_TRUE (page().getKnob (k).isEnabled()) << k;

    // triggerClick posts the click as a message, so nothing has changed until the messages are
    // delivered. Switching on then takes effect without another wait for the delay.
    page().getInputPowerButton().triggerClick();
    deliverPendingMessages();
    EXPECT_EQ ((int) tree()["A6_v0"], 1);
    EXPECT_TRUE (page().getTypeButton().isEnabled());
    EXPECT_TRUE (page().getKnob (Filter_ResonatorPanel::freq).isEnabled());
}

TEST_F (ResonatorPanelTest, AStoredTypeIndexIsTruncated)
{
    // Rounding would light button 2 for 1.7; cutting to 1 lights HP.
    tree().setProperty ("A6_v1", 1.7, nullptr);
    runTimersDueWithin (200);
    EXPECT_EQ (page().getTypeButton().getLitButton(), 1);
    EXPECT_EQ (page().getTypeButton().getButton (1).getButtonText(), "HP");
    EXPECT_DOUBLE_EQ ((double) tree()["A6_v1"], 1.7) << "showing the stored index writes nothing back";

    // A real click, on a button other than the lit one, does replace the fractional value with a
    // whole index.
    page().getTypeButton().getButton (2).triggerClick();
    deliverPendingMessages();
    EXPECT_DOUBLE_EQ ((double) tree()["A6_v1"], 2.0);
}

TEST_F (ResonatorPanelTest, TheSequencerIsGreyUntilOnThenItsStepCountEnablesTheSteps)
{
    auto& steps = seq().getSteps();
    // The casts give the list one element type; without them the differing component types would
    // not deduce to a single initializer list.
    for (juce::Component* c : { (juce::Component*) &steps, (juce::Component*) &seq().getStepSizeBox(),
                                (juce::Component*) &seq().getSpeedBox(), (juce::Component*) &seq().getClockTypeButton(),
                                (juce::Component*) &seq().getDirectionBox() })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_FALSE (seq().getLight().isVisible());
    // The box stores the count less one: 3 stands for 4 steps, and 7 further down enables steps 0
    // to 7.
    EXPECT_EQ (seq().getStepSizeBox().getTextFromValue (3.0), "4");

    setParam ("A7_a0", 1.0f);
    deliverPendingMessages();
    EXPECT_TRUE (seq().getLight().isVisible());
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (steps.getStep (k).isEnabled(), k < 4) << k;

    setParam ("A7_b0", 7.0f);
    deliverPendingMessages();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (steps.getStep (k).isEnabled(), k < 8) << k;
}

TEST_F (ResonatorPanelTest, StepDragsPaintAcrossColumnsButNotWithTheRightButtonOrCtrl)
{
    setParam ("A7_a0", 1.0f);
    // All 16 steps are enabled, so a step that stays unchanged below was refused by the mouse
    // handling and not by being greyed.
    setParam ("A7_b0", 15.0f);
    deliverPendingMessages();
    auto& steps = seq().getSteps();
    const auto column = [&steps] (int k) { return (float) steps.getStep (k).getBounds().getCentreX(); };
    // y grows downwards, so 0.15 of the height lies near the top, where a step gets a large value.
    const auto high = 0.15f * (float) steps.getHeight();

    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                       juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier) })
    {
        auto& s = steps.getStep (4);
        steps.mouseDown (mouseEvent (steps, mods, { column (2), high }, { column (2), high }));
        steps.mouseUp (mouseEvent (steps, mods, { column (2), high }, { column (2), high }));
        // Taken after the press on column 2 and before the drag to column 4, so the comparison
        // sees the drag alone.
        const auto before = param ("A7_f4");
        steps.mouseDrag (mouseEvent (steps, mods, { column (4), high }, { column (2), high }));
        EXPECT_FLOAT_EQ (param ("A7_f4"), before) << s.getName();
    }

    // One drag event jumps from column 2 to column 6, and both the pressed step and the one under
    // the pointer at the end must be set.
    dragSteps ({ column (2), high }, { column (6), high }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_GT (param ("A7_f2"), 6.0f) << "the pressed step";
    EXPECT_GT (param ("A7_f6"), 6.0f) << "the step the drag ended on";
    EXPECT_FLOAT_EQ (param ("A7_f9"), 0.0f) << "a step the drag never reached";
}

TEST_F (ResonatorPanelTest, TheLightFollowsTheEnginesStep)
{
    setParam ("A7_a0", 1.0f);
    deliverPendingMessages();
    filterUnit().getResonatorDisplay().post ({ 6 });
    // The posted step is picked up later, so the case waits for the light to show it before
    // measuring.
    ASSERT_TRUE (waitUntil ([&] { return seq().getLight().getLitStep() == 6; }));
    const auto lit = seq().getLight().getLight().getDrawableBounds();
    const auto column = seq().getSteps().getStep (6).getBounds().toFloat();
    // The two centres are compared without converting coordinates, so the light and the step strip
    // have to line up horizontally.
    EXPECT_NEAR (lit.getCentreX(), column.getCentreX(), 2.0f);
}

TEST_F (ResonatorPanelTest, PowerChangesHeardWhileTheSectionIsOffAreAppliedWhenItIsOnAgain)
{
    // The page's first delayed enabling is let through here, so it cannot fall among the changes
    // made below.
    waitForEnabling();
    setParam ("A0_a0", 0.0f);
    deliverPendingMessages();
    page().getInputPowerButton().setToggleState (true, juce::sendNotificationSync);
    setParam ("A7_a0", 1.0f);
    // Unit 1 goes off and on again while the section is off, so its last state, on, is the one
    // that must hold later.
    setParam ("A6_a1", 0.0f);
    deliverPendingMessages();
    setParam ("A6_a1", 1.0f);
    deliverPendingMessages();
    EXPECT_FALSE (page().getKnob (Filter_ResonatorPanel::freq).isEnabled());

    // Switching the section on must bring the controls to the states heard meanwhile, with no
    // power button touched again.
    setParam ("A0_a0", 1.0f);
    deliverPendingMessages();
    EXPECT_TRUE (page().getKnob (Filter_ResonatorPanel::freq).isEnabled());
    EXPECT_TRUE (page().getTypeButton().isEnabled());
    EXPECT_TRUE (seq().getStepSizeBox().isEnabled());
    EXPECT_TRUE (seq().getLight().isVisible());
    EXPECT_TRUE (page().getUnit (1).getBox (Resonator_UnitPanel::gain).isEnabled());
}

TEST_F (ResonatorPanelTest, PageRecallSetsTheInputFilterAndKnobsToTheirDefaultsAndClearsSlots)
{
    // The input filter, two knobs and one slot are moved off their defaults first, so the checks
    // below cannot pass on values that never changed.
    page().getInputPowerButton().setToggleState (true, juce::sendNotificationSync);
    setParam ("A6_w0", 0.2f);
    setParam ("A6_y0", 0.1f);
    tree().setProperty ("A6_x1", 3, nullptr);
    tree().setProperty ("A6_x2", 0.5, nullptr);
    deliverPendingMessages();

    page().loadStateFromVt (juce::ValueTree ("reso"));
    runTimersDueWithin (200);
    EXPECT_EQ ((int) tree()["A6_v0"], 0);
    EXPECT_EQ (page().getTypeButton().getLitButton(), 0);
    EXPECT_FLOAT_EQ (param ("A6_w0"), 1.0f);
    EXPECT_FLOAT_EQ (param ("A6_x0"), 0.5f);
    EXPECT_FLOAT_EQ (param ("A6_y0"), 0.8f);
    EXPECT_FLOAT_EQ (param ("A6_z0"), 0.5f);
    EXPECT_EQ ((int) tree()["A6_x1"], 0);
    EXPECT_EQ ((double) tree()["A6_x2"], 0.0);
    EXPECT_FALSE (page().getKnob (Filter_ResonatorPanel::freq).isEnabled()) << "the input filter went off";
}
