/*
 * Exercises the formant page, type 4 of the filter section: its value texts, the rotary motion
 * panel, the recall of a stored tree and the XY pad. A drag on the pad reaches the parameters
 * A5_i0 and A5_j0 after a pause, automation of A5_i0 moves the point, and a separate circle shows
 * the position posted by the engine. The tests run messages and timers themselves between an
 * action and its check, because most of these steps are deferred.
 */
#include "FilterSectionFixture.h"

#include "gui/filter/Filter_FormantPanel.h"

using namespace qoguitest;

namespace
{
struct FormantPanelTest : FilterSectionFixture
{
    // The base fixture has already built the section, so its type button can be used here and each
    // test starts with the page shown.
    FormantPanelTest() { showType (4); }

    // The cast to a reference throws when page 4 is of another class, which fails the test at
    // once.
    Filter_FormantPanel& page() { return dynamic_cast<Filter_FormantPanel&> (section->getPage (4)); }
    Formant_CenterPanel& centre() { return page().getCenter(); }
    RotMotionPanel& rotary() { return centre().getRotMotion(); }
    Formant_XyPanel& pad() { return centre().getPad(); }
    // Returned by value, yet a ValueTree is a handle to shared data, so writes through the result
    // reach the processor's tree.
    juce::ValueTree tree() { return processor().filtermain; }


    /** Presses the pad's point at its centre and drags it by (dx, dy) with mods. */
    void pressAndDrag (float dx, float dy, juce::ModifierKeys mods)
    {
        // The button is still held when this returns, so a test can look at the state in the
        // middle of a drag. release() with the same distance ends it.
        auto& point = pad().getPoint();
        const auto c = point.getLocalBounds().getCentre().toFloat();
        point.mouseDown (mouseEvent (point, mods, c, c));
        point.mouseDrag (mouseEvent (point, mods, c + juce::Point<float> (dx, dy), c));
    }

    void release (float dx, float dy, juce::ModifierKeys mods)
    {
        auto& point = pad().getPoint();
        const auto c = point.getLocalBounds().getCentre().toFloat();
        point.mouseUp (mouseEvent (point, mods, c + juce::Point<float> (dx, dy), c));
    }
};
} // namespace

TEST_F (FormantPanelTest, ValueTextsOfTheCentreAndTheRotaryMotion)
{
    auto& gain = centre().getKnob (Formant_CenterPanel::gain).valueSlider;
    auto& x = centre().getKnob (Formant_CenterPanel::x).valueSlider;
    // Gain runs from -12 to +12 dB: 0.7542 * 24 - 12 = 6.1008 reads as +6.1. The decimals are cut
    // and not rounded, as 0.9999 gives 11.9976 and reads as +11.9. The sign is taken before the
    // cut, so 0.5001 is +0.
    const std::pair<juce::Slider*, std::pair<double, const char*>> rows[] {
        { &gain, { 0.7542, "+6.1 dB" } }, { &gain, { 0.5001, "+0 dB" } }, { &gain, { 0.9999, "+11.9 dB" } },
        { &gain, { 0.0, "-12 dB" } },     { &x, { 0.5001, "+0" } },        { &x, { 0.25, "-50" } },
        { &x, { 1.0, "+100" } },
        { &centre().getKnob (Formant_CenterPanel::q).valueSlider, { 0.8, "80" } },
        { &rotary().getFreeSpeedKnob().valueSlider, { 0.3, "0.16 Hz" } },
        { &rotary().getFreeSpeedKnob().valueSlider, { 1.0, "10   Hz" } },
        { &rotary().getFreeSpeedKnob().valueSlider, { 0.0, "0.01 Hz" } },
        { &rotary().getPhaseBox(), { 0.0, "Rnd" } },
        { &rotary().getPhaseBox(), { 0.5, "180" } },
        { &page().getUnit (0).getVowelBox (0), { 4.0, "U" } },
    };
    for (const auto& [slider, row] : rows)
        EXPECT_EQ (slider->getTextFromValue (row.first), row.second) << row.first;
    // The text of the synced speed depends on the clock type, so the type must have reached its
    // button before 8 is read as 1/2D.
    tree().setProperty ("A5_x0", 2, nullptr);
    runTimersDueWithin (200);
    ASSERT_EQ (rotary().getClockTypeButton().currentIndex, 2);
    EXPECT_EQ (rotary().getSyncedSpeedKnob().valueSlider.getTextFromValue (8.0), "1/2D");
}

TEST_F (FormantPanelTest, RotaryMotionOnAnEmptyTreeCreatesItsDefaultsAndShowsOnlyItsPowerLater)
{
    // Locals are destroyed in reverse order, so the panel goes first, while the tree, the attacher
    // and the undo manager it works with still exist.
    juce::UndoManager undo;
    QoParamAttacher localAttacher { 64, &undo };
    juce::ValueTree bare ("filtermain");
    juce::Component holder;
    RotMotionPanel panel;
    holder.addAndMakeVisible (panel);
    panel.setAttachments (bare, localAttacher);
    EXPECT_EQ ((int) bare["A5_x0"], 2);
    EXPECT_EQ ((double) bare["A5_l0"], 8.0);
    // Filling in the defaults is no user action and must not leave a step to undo.
    EXPECT_FALSE (undo.canUndo());

    // What is visible is settled only after the panel's refresh delay; the extra 100 ms are a
    // margin.
    runTimersDueWithin (RotMotionPanel::refreshDelayMs + 100);
    EXPECT_TRUE (panel.getPowerButton().isVisible());
    EXPECT_TRUE (panel.getTitle().isVisible());
    // The casts give the braced list a single element type, without which it could not be deduced.
    for (juce::Component* c : { (juce::Component*) &panel.getFreeSpeedKnob(), (juce::Component*) &panel.getSyncedSpeedKnob(),
                                (juce::Component*) &panel.getWidthKnob(), (juce::Component*) &panel.getPhaseBox(),
                                (juce::Component*) &panel.getDirectionButton(), (juce::Component*) &panel.getSyncButton(),
                                (juce::Component*) &panel.getClockTypeButton() })
        EXPECT_FALSE (c->isVisible());

    // Sync is set while the power is still off, so the first display after the click already has
    // to choose the synced knob over the free one.
    panel.getSyncButton().setToggleState (true, juce::sendNotificationSync);
    panel.getPowerButton().triggerClick();
    deliverPendingMessages();
    EXPECT_TRUE (panel.getSyncedSpeedKnob().isVisible());
    EXPECT_TRUE (panel.getClockTypeButton().isVisible());
    EXPECT_FALSE (panel.getFreeSpeedKnob().isVisible());
}

TEST_F (FormantPanelTest, RecallPicksButtonsVowelsAndMorphAndClearsAssignments)
{
    tree().setProperty ("A5_e1", 2, nullptr);
    tree().setProperty ("A5_i1", 2, nullptr);
    deliverPendingMessages();

    juce::ValueTree child ("formant");
    // Only three values are stored, two of them outside their range. Everything else on the page
    // has to fall back to a default.
    child.setProperty ("A5_v1", 3, nullptr).setProperty ("A5_x0", 7, nullptr).setProperty ("A5_p1", 0.3, nullptr);
    page().loadStateFromVt (child);
    deliverPendingMessages();
    runTimersDueWithin (150);

    EXPECT_EQ (rotary().getDirectionButton().getLitButton(), 1) << "a stored 3 selects the second direction";
    EXPECT_EQ (rotary().getClockTypeButton().getLitButton(), 2);
    EXPECT_FLOAT_EQ (param ("A5_c0"), 2.0f) << "unit 2 without its vowel gets its own index";
    EXPECT_EQ (page().getUnit (2).getVowelKnob().valueSlider.getTextFromValue (param ("A5_c0")), "I");
    EXPECT_TRUE (page().getUnit (1).getMorphButton().getToggleState()) << "any value but 0 is morph";
    EXPECT_TRUE (page().getUnit (1).getMorphSlider().isVisible());
    // The morph slider takes the place of the vowel knob within its own unit; unit 0, with nothing
    // stored, shows no slider.
    EXPECT_FALSE (page().getUnit (1).getVowelKnob().isVisible());
    EXPECT_FALSE (page().getUnit (0).getMorphSlider().isVisible());
    EXPECT_EQ ((int) tree()["A5_e1"], 0);
    EXPECT_EQ ((int) tree()["A5_i1"], 0);
    EXPECT_FLOAT_EQ (param ("A5_i0"), 0.5f);
    // The default passes through a float, so the tree holds the double nearest to 0.8f and an
    // exact comparison with 0.8 would fail.
    EXPECT_DOUBLE_EQ ((double) tree()["A5_n0"], (double) 0.8f);
}

TEST_F (FormantPanelTest, PadDragsReachXAndYAfterAPauseButNotWithRightButtonOrCtrl)
{
    const auto before = param ("A5_i0");
    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                       juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier) })
    {
        pressAndDrag (-30.0f, -30.0f, mods);
        release (-30.0f, -30.0f, mods);
        runTimersDueWithin (40);
        EXPECT_FLOAT_EQ (param ("A5_i0"), before);
    }

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // Far more than the pad's size, so the point has to stop at the edges.
    pressAndDrag (-1000.0f, -1000.0f, left);
    EXPECT_FLOAT_EQ (param ("A5_i0"), before) << "nothing is written before the pointer pauses";
    // The button is still down here: a pause of the pointer is enough for the write, without a
    // release.
    runTimersDueWithin (40);
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (param ("A5_i0"), 0.0f) << "the point stopped at the pad's left edge";
    EXPECT_FLOAT_EQ (param ("A5_j0"), 1.0f) << "and at its top";
    release (-1000.0f, -1000.0f, left);
}

TEST_F (FormantPanelTest, AutomatedXMovesThePointAndTheEngineCircleFollowsTheEngine)
{
    const auto area = pad().getPadArea();
    setParam ("A5_i0", 1.0f);
    deliverPendingMessages();
    // Component bounds are whole pixels, so the centre can miss the edge of the area by a
    // fraction.
    EXPECT_NEAR ((float) pad().getPoint().getBounds().getCentreX(), area.getRight(), 1.5f);

    filterUnit().getFormantDisplay().post ({ 0.25f, 0.75f });
    // Exact equality works because 0.25 and 0.75 have exact float values.
    ASSERT_TRUE (waitUntil ([&] { return pad().getModPos() == juce::Point<float> (0.25f, 0.75f); }));
    const auto circle = pad().getModDrawable().getDrawableBounds().getCentre();
    EXPECT_NEAR (circle.x, area.getX() + 0.25f * area.getWidth(), 1.0f);
    // The vertical axis points up, so a posted 0.75 lies a quarter of the height below the top.
    EXPECT_NEAR (circle.y, area.getY() + 0.25f * area.getHeight(), 1.0f);
}
