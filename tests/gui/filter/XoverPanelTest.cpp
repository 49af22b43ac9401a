/*
 * Checks the crossover page: a display whose two-point slider sets the split frequencies, three
 * bands below it and the connectors between them. The split points live as properties A4_p0 and
 * A4_q0 of the filtermain tree, while band knobs such as level write host parameters. The cases
 * drag, click or recall and then compare tree, parameters and widgets. They also check which
 * changes become undo steps: a switch click does, a crossover drag does not.
 */
#include "FilterSectionFixture.h"

#include "gui/filter/Filter_XoverPanel.h"

using namespace qoguitest;

namespace
{
struct XoverPanelTest : FilterSectionFixture
{
    XoverPanelTest() { showType (3); }

    // A page of another type makes the reference cast throw, so a wrong index ends the case at
    // once.
    Filter_XoverPanel& xover() { return dynamic_cast<Filter_XoverPanel&> (section->getPage (3)); }
    XoverSlider& slider() { return xover().getDisplay().getSlider(); }
    // The copy shares its node with the processor's tree, so writes through it reach the page.
    juce::ValueTree tree() { return processor().filtermain; }

    /** Presses the slider at proportion from, drags to proportion to and lets go. */
    void dragPoint (double from, double to)
    {
        auto& s = slider();
        // Values are turned into pixels by the slider itself, which keeps the drags independent of
        // the layout's size. Half the height keeps the pointer on the track.
        const auto at = [&s] (double v) { return juce::Point<float> ((float) s.getPositionOfValue (v), 0.5f * (float) s.getHeight()); };
        s.mouseDown (mouseEvent (s, {}, at (from), at (from)));
        s.mouseDrag (mouseEvent (s, {}, at (to), at (from)));
        s.mouseUp (mouseEvent (s, {}, at (to), at (from)));
    }
};
} // namespace

TEST_F (XoverPanelTest, LabelsShowTheCrossoverFrequenciesHeldToTheAxis)
{
    // The axis is not linear: a third of the way along 30 .. 15000 Hz would then be 5020 Hz, not
    // 237. The ends must read as exactly 30 and 15000.
    for (auto [p, text] : { std::pair { 0.333333f, "237 Hz" }, std::pair { 0.0f, "30 Hz" } })
        EXPECT_EQ (XoverDispPanel::lowText (p), text) << p;
    for (auto [q, text] : { std::pair { 0.666666f, "1885.6 Hz" }, std::pair { 1.0f, "15000 Hz" } })
        EXPECT_EQ (XoverDispPanel::highText (q), text) << q;
}

TEST_F (XoverPanelTest, KnobTextsAreWholePercentsCutDown)
{
    auto& drive = xover().getBand (1).getKnob (XoverBandUnitPanel::drive).valueSlider;
    // 0.999 is 99.9 percent and reads 99, so 100 appears at the full value and not just below it.
    for (auto [v, text] : { std::pair { 0.0, "0" }, std::pair { 0.5, "50" }, std::pair { 0.999, "99" }, std::pair { 1.0, "100" } })
        EXPECT_EQ (drive.getTextFromValue (v), text) << v;
}

TEST_F (XoverPanelTest, BandsAreNamedAndBoundToTheirOwnParameters)
{
    const char* names[] { "LOW", "MID", "HIGH" };
    // Each band's level id lies five letters after the one before, so a wrong offset would write
    // to another band's knob.
    const char* levels[] { "A4_c0", "A4_h0", "A4_m0" };
    for (int b = 0; b < 3; ++b)
    {
        auto& band = xover().getBand (b);
        EXPECT_EQ (band.getLabel().getText(), names[b]);
        band.getKnob (XoverBandUnitPanel::level).valueSlider.setValue (0.8, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (param (levels[b]), 0.8f) << names[b];
    }
}

TEST_F (XoverPanelTest, BandsStandSideBySideBelowTheDisplay)
{
    const auto display = xover().getDisplay().getBounds();
    // A width above zero shows that the layout has run before the positions are compared.
    EXPECT_GT (display.getWidth(), 0);
    for (int b = 0; b < 3; ++b)
    {
        const auto band = xover().getBand (b).getBounds();
        EXPECT_GE (band.getY(), display.getBottom()) << b;
        EXPECT_LE (band.getBottom(), xover().getHeight()) << b;
        if (b > 0)
        {
            // getRight is already the first x past the band, so a strict comparison asks for a gap
            // of at least one pixel.
            EXPECT_GT (band.getX(), xover().getBand (b - 1).getRight()) << b;
        }
    }
}

TEST_F (XoverPanelTest, DraggedPointsKeepATenthApartAndWriteTheTreeWithoutUndo)
{
    // The history is emptied first, so canUndo at the end can answer only for the drags.
    processor().undoManager.clearUndoHistory();
    dragPoint (0.333333, 0.9);
    EXPECT_NEAR ((double) tree()["A4_p0"], 0.666666 - 0.1, 1e-6) << "the low point stops 0.1 below the high one";
    // The low point now stands at 0.566666, so the high one is already at its limit of 0.666666
    // and this drag to 0.2 must leave it there.
    dragPoint ((double) tree()["A4_q0"], 0.2);
    EXPECT_NEAR ((double) tree()["A4_q0"], (double) tree()["A4_p0"] + 0.1, 1e-6);
    dragPoint ((double) tree()["A4_q0"], 1.5);
    EXPECT_DOUBLE_EQ ((double) tree()["A4_q0"], 1.0);
    EXPECT_FALSE (processor().undoManager.canUndo()) << "a crossover drag is no undo step";
}

TEST_F (XoverPanelTest, OneRecallOfTheDisplayIsClampedToTheOldHighPointTheNextLands)
{
    auto& display = xover().getDisplay();
    // The stored low point 0.6 lies above the old high point 0.4. The first recall therefore stops
    // the low point at 0.4 and then moves the high one to 0.8, and with that room the second
    // recall reaches 0.6.
    slider().setMinAndMaxValues (0.2, 0.4, juce::sendNotificationSync);
    juce::ValueTree child ("xover");
    child.setProperty ("A4_p0", 0.6, nullptr).setProperty ("A4_q0", 0.8, nullptr);
    display.loadStateFromVt (child);
    EXPECT_NEAR (slider().getMinValue(), 0.4, 1e-6);
    EXPECT_NEAR (slider().getMaxValue(), 0.8, 1e-6);
    display.loadStateFromVt (child);
    EXPECT_NEAR (slider().getMinValue(), 0.6, 1e-6);

    // The same start is set again, so the page's recall has to overcome the clamp within a single
    // call.
    slider().setMinAndMaxValues (0.2, 0.4, juce::sendNotificationSync);
    xover().loadStateFromVt (child);
    EXPECT_NEAR ((double) tree()["A4_p0"], 0.6, 1e-6) << "the page's recall ends on the stored pair";
    EXPECT_NEAR ((double) tree()["A4_q0"], 0.8, 1e-6);
}

TEST_F (XoverPanelTest, RecallSetsMissingKnobsToZeroClearsAssignmentsAndSwitchesAboveAHalf)
{
    // Source and depth of the slot on A4_b0 are filled first, so the zeros found below come from
    // the recall.
    tree().setProperty ("A4_b1", 3, nullptr);
    tree().setProperty ("A4_b2", 0.7, nullptr);
    deliverPendingMessages();
    juce::ValueTree child ("xover");
    // 0.5 and 0.51 lie on either side of the switch threshold: mute stays off and bypass goes on.
    child.setProperty ("A4_a0", 0.25, nullptr).setProperty ("A4_r0", 0.5, nullptr).setProperty ("A4_r2", 0.51, nullptr);
    xover().loadStateFromVt (child);
    deliverPendingMessages();

    EXPECT_FLOAT_EQ (param ("A4_a0"), 0.25f);
    EXPECT_FLOAT_EQ (param ("A4_b0"), 0.0f) << "a band without Pan recalls 0, not the host default";
    EXPECT_FLOAT_EQ (param ("A4_e0"), 0.0f);
    EXPECT_EQ ((int) tree()["A4_b1"], 0);
    EXPECT_EQ ((double) tree()["A4_b2"], 0.0);
    auto& low = xover().getBand (0);
    EXPECT_FALSE (low.getSwitch (XoverBandUnitPanel::mute).getToggleState()) << "exactly 0.5 is off";
    EXPECT_TRUE (low.getSwitch (XoverBandUnitPanel::bypass).getToggleState());
}

TEST_F (XoverPanelTest, OneBandAtMostIsSoloedAndASoloUnmutesItsBand)
{
    auto& low = xover().getBand (0);
    auto& mid = xover().getBand (1);
    low.getSwitch (XoverBandUnitPanel::solo).triggerClick();
    // Solo on one band and mute on another may stand together; both are asserted before the second
    // solo click changes them.
    mid.getSwitch (XoverBandUnitPanel::mute).triggerClick();
    deliverPendingMessages();
    ASSERT_TRUE (low.getSwitch (XoverBandUnitPanel::solo).getToggleState());
    ASSERT_TRUE (mid.getSwitch (XoverBandUnitPanel::mute).getToggleState());

    mid.getSwitch (XoverBandUnitPanel::solo).triggerClick();
    deliverPendingMessages();
    EXPECT_TRUE (mid.getSwitch (XoverBandUnitPanel::solo).getToggleState());
    EXPECT_FALSE (low.getSwitch (XoverBandUnitPanel::solo).getToggleState());
    EXPECT_FALSE (mid.getSwitch (XoverBandUnitPanel::mute).getToggleState());
    // Letters r, s and t are the low, mid and high bands, and digits 0, 1 and 2 are mute, solo and
    // bypass. These are thus the low band's solo and the mid band's mute, the two switches the
    // click had to clear.
    EXPECT_EQ ((int) tree()["A4_r1"], 0);
    EXPECT_EQ ((int) tree()["A4_s0"], 0);

    // It works the other way round too: muting the soloed band ends its solo.
    mid.getSwitch (XoverBandUnitPanel::mute).triggerClick();
    deliverPendingMessages();
    EXPECT_FALSE (mid.getSwitch (XoverBandUnitPanel::solo).getToggleState());
}

TEST_F (XoverPanelTest, ASwitchClickIsOneUndoStep)
{
    auto& bypass = xover().getBand (2).getSwitch (XoverBandUnitPanel::bypass);
    // A new transaction keeps the click apart from earlier changes, so the single undo below takes
    // back the click and no more.
    processor().undoManager.beginNewTransaction();
    bypass.triggerClick();
    deliverPendingMessages();
    EXPECT_EQ ((int) tree()["A4_t2"], 1);
    processor().undoManager.beginNewTransaction();
    processor().undoManager.undo();
    deliverPendingMessages();
    EXPECT_EQ ((int) tree()["A4_t2"], 0);
    EXPECT_FALSE (bypass.getToggleState());
}

TEST_F (XoverPanelTest, ATreeWithoutTheCrossoverPointsGainsTheirDefaultsWithoutAnUndoStep)
{
    // Declared before the attacher and the page, the undo manager is destroyed after them, so the
    // pointer handed to the attacher stays valid for as long as it is used.
    juce::UndoManager undo;
    QoParamAttacher localAttacher { 64, &undo };
    // The tree has no properties, so the page's constructor has to add both points itself, and it
    // must do so without recording them for undo.
    juce::ValueTree bare ("filtermain");
    Filter_XoverPanel page (processor().apvts, bare, localAttacher);
    EXPECT_FLOAT_EQ ((float) bare["A4_p0"], 0.333333f);
    EXPECT_FLOAT_EQ ((float) bare["A4_q0"], 0.666666f);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (XoverPanelTest, ConnectorsFollowTheCrossoverPoints)
{
    const auto leftEdge = [this] { return xover().getConnectors().getDrawableBounds().getX(); };
    const auto before = leftEdge();
    // Moving the low point from its place to 0.05 shifts the left edge of the connectors' bounds,
    // since that edge follows the lower split.
    slider().setMinValue (0.05, juce::sendNotificationSync);
    deliverPendingMessages();
    EXPECT_LT (leftEdge(), before) << "the low connector starts under the moved point";
    const auto& display = xover().getDisplay();
    // The split is compared in pixels with a tolerance of 3 percent of the width: on a display 400
    // wide it should be at 20, give or take 12.
    EXPECT_NEAR (display.getSplitX (0), (float) (int) (0.05 * display.getWidth()), 0.03f * (float) display.getWidth());
}

TEST_F (XoverPanelTest, SliderCarriesItsTrackBackgroundAndThumbColours)
{
    struct Case { int id; juce::uint32 argb; };
    for (const auto c : { Case { juce::Slider::trackColourId, 0xff858585 }, Case { juce::Slider::backgroundColourId, 0xff1f1f1f },
                          Case { juce::Slider::thumbColourId, 0xffffffff } })
    {
        // findColour would also return a colour from the look and feel, so this first makes sure
        // that the slider itself carries one.
        EXPECT_TRUE (slider().isColourSpecified (c.id)) << juce::String::toHexString (c.id);
        EXPECT_EQ (slider().findColour (c.id).getARGB(), c.argb) << juce::String::toHexString (c.id);
    }
}
