/*
 * Checks the SVF page: the range buttons, the display as a control and as a picture of the
 * engine's filter, and the knobs with their modulation slots. SvfPanelTest is a plain alias of the
 * shared fixture, so no page is chosen up front and cases that depend on one call showType
 * themselves. ParamWrites counts the writes to a parameter, which shows whether a widget answers a
 * change with a write of its own.
 */
#include "FilterSectionFixture.h"

using namespace qoguitest;

namespace
{
using SvfPanelTest = FilterSectionFixture;
} // namespace

TEST_F (SvfPanelTest, AHostRangeChangeLightsItsButtonAfterAPauseWithoutWritingBack)
{
    auto& range = section->getSvfPanel().getCtrlPanel().rangeButton;
    ParamWrites writes (*processor().apvts.getParameter ("A1_h0"));
    setParam ("A1_h0", 2.0f);
    // This one write is the test's own, so a count still at 1 after the buttons have followed
    // means that they sent nothing back.
    EXPECT_EQ (writes.count, 1);
    EXPECT_FALSE (range.getButton (2).getToggleState()) << "the buttons wait for the value to rest";

    runTimersDueWithin (200);
    EXPECT_TRUE (range.getButton (2).getToggleState());
    EXPECT_EQ (range.getButton (2).getButtonText(), "3Oct");
    EXPECT_EQ (writes.count, 1) << "following the parameter writes nothing";
}

TEST_F (SvfPanelTest, AClickOnARangeButtonWritesItsIndexOnce)
{
    auto& range = section->getSvfPanel().getCtrlPanel().rangeButton;
    ParamWrites writes (*processor().apvts.getParameter ("A1_h0"));
    range.getButton (1).triggerClick();
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (param ("A1_h0"), 1.0f);
    EXPECT_EQ (writes.count, 1);

    // The button is already lit. Timers are run as well as messages, so that a late write would
    // also be counted.
    range.getButton (1).triggerClick();
    runTimersDueWithin (150);
    EXPECT_EQ (writes.count, 1) << "the lit button again changes nothing";
}

TEST_F (SvfPanelTest, APressInTheDisplaySetsCutoffAcrossAndResonanceUp)
{
    auto& display = section->getSvfPanel().getDisplay();
    // A fixed size makes the sums plain: x 50 of 200 is a cutoff of 0.25, and y 30 of 100 is a
    // resonance of 1 - 0.3 = 0.7, as y grows downwards.
    display.setSize (200, 100);
    display.mouseDown (mouseEvent (display, {}, { 50.0f, 30.0f }, { 50.0f, 30.0f }));
    deliverPendingMessages();
    EXPECT_NEAR (param ("A1_a0"), 0.25f, 1e-6f);
    EXPECT_NEAR (param ("A1_b0"), 0.7f, 1e-6f);

    // This point lies beyond the right and top edges, and both values stop at 1.
    display.mouseDrag (mouseEvent (display, {}, { 260.0f, -20.0f }, { 50.0f, 30.0f }));
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (param ("A1_a0"), 1.0f) << "held to the display";
    EXPECT_FLOAT_EQ (param ("A1_b0"), 1.0f);
}

TEST_F (SvfPanelTest, TheCurveIsTheSectionTheEngineLastPosted)
{
    showType (0);
    SvfDisplaySnapshot snapshot;
    snapshot.cutoffPos = 0.5f;
    snapshot.resoPos = 0.8f;
    snapshot.reso = 0.8f;
    filterUnit().getSvfDisplay().post (snapshot);

    auto& display = section->getSvfPanel().getDisplay();
    // The timers are fired by hand in this order: the first fetches the posted snapshot, the
    // second draws from it. Reversed, the drawing would run before the new values had been
    // fetched.
    display.timerCallback (Filter_SvfDispPanel::copyTimer);
    display.timerCallback (Filter_SvfDispPanel::drawTimer);

    const auto expected = Filter_SvfDisplay::morphedCoefs (snapshot);
    // The size is asserted first because the loop indexes the coefficients without a bounds check.
    ASSERT_EQ (display.getCoefficients().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (display.getCoefficients()[i], expected[i]);
    EXPECT_FALSE (display.getCurve().getPath().isEmpty());
    EXPECT_EQ (display.getCurve().getFill().colour, Filter_SvfDispPanel::curveColour);
}

TEST_F (SvfPanelTest, AHiddenOrDisabledDisplayStopsPolling)
{
    auto& display = section->getSvfPanel().getDisplay();
    // Both polling timers are started by hand, so that finding them stopped means the run check
    // stopped them.
    display.startTimer (Filter_SvfDispPanel::copyTimer, Filter_SvfDispPanel::pollMs);
    display.startTimer (Filter_SvfDispPanel::drawTimer, Filter_SvfDispPanel::pollMs);
    showType (2);
    display.timerCallback (Filter_SvfDispPanel::runCheckTimer);
    EXPECT_FALSE (display.isTimerRunning (Filter_SvfDispPanel::copyTimer));
    EXPECT_FALSE (display.isTimerRunning (Filter_SvfDispPanel::drawTimer));
    // The run check keeps its own timer, as it is what notices later whether polling is wanted.
    EXPECT_TRUE (display.isTimerRunning (Filter_SvfDispPanel::runCheckTimer));

    setParam ("A0_a0", 0.0f);
    EXPECT_FALSE (display.getCurve().isVisible());
    EXPECT_FALSE (display.getMarker().isVisible());
}

TEST_F (SvfPanelTest, OffsetIsCentredAndTheFourMainKnobsCarryTheirSlotsBeside)
{
    auto& svf = section->getSvfPanel();
    EXPECT_TRUE ((bool) svf.getKnob (Filter_SvfPanel::offset).valueSlider.getProperties()["iscenter"]);
    for (auto k : { Filter_SvfPanel::cutoff, Filter_SvfPanel::reso, Filter_SvfPanel::morph, Filter_SvfPanel::drive })
        EXPECT_EQ (svf.getKnob (k).slotsBeside, 1) << k;
    for (auto k : { Filter_SvfPanel::offset, Filter_SvfPanel::smooth })
        EXPECT_EQ (svf.getKnob (k).slotsBeside, 0) << k;

    // A slot without a source holds no depth: the section's start-up links its slots and zeroes
    // such a depth. Slot B gets a source from the assign menu first, and keeps its depth past it.
    auto& tree = processor().filtermain;
    auto& slotB = svf.getKnob (Filter_SvfPanel::morph).slots[1];
    // Menu result 2 stores source 1, as the tree check at the end shows. The source has to be in
    // place before the depth is set.
    slotB.assignMenuResult (2);
    slotB.depthKnob.setValue (0.75, juce::sendNotificationSync);
    // Running past the start delay lets the section's start-up finish, so the depth is checked
    // after the pass that could have zeroed it.
    runTimersDueWithin (Filter_MainPanel::startDelayMs + 50);
    ASSERT_TRUE (slotB.isLinked());
    EXPECT_NEAR ((double) tree["A1_c3"], 1.0, 1e-9) << "slot B's source is a tree property";
    EXPECT_NEAR ((double) tree["A1_c4"], 0.75, 1e-9) << "slot B's depth is a tree property";
}
