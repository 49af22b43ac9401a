/*
 * Drives the dual page of the filter section through its selectors, buttons and draggable handle,
 * and checks the host parameters and the tree behind them. setParam() writes plain values as
 * automation would and param() reads them back. Many effects travel by message or timer, so
 * deliverPendingMessages() or runTimersDueWithin() comes before the check; where neither is
 * called, the effect is expected within the write itself. Knobs 0 to 3 belong to the first filter
 * and 4 to 7 to the second, followed by the knobs both share.
 */
#include "FilterSectionFixture.h"

using namespace qoguitest;

namespace
{
struct DualPanelTest : FilterSectionFixture
{
    Filter_DualPanel& dual() { return section->getDualPanel(); }
    Filter_DualDispPanel& display() { return dual().getDisplay(); }

    /** Presses handle 0 and drags it by (dx, dy) pixels, then lets go and waits for the knobs. */
    void dragHandle (float dx, float dy, juce::ModifierKeys mods = {})
    {
        auto& handle = display().getHandle (0);
        // Any point inside the handle would do. All three events name it as the place of the
        // press, so the distance dragged is exactly (dx, dy).
        const juce::Point<float> start (5.0f, 5.0f);
        handle.mouseDown (mouseEvent (handle, mods, start, start));
        handle.mouseDrag (mouseEvent (handle, mods, start + juce::Point<float> (dx, dy), start));
        handle.mouseUp (mouseEvent (handle, mods, start + juce::Point<float> (dx, dy), start));
        // The handle's values are written from a timer after the pointer rests, so without this
        // wait the parameters would still hold their old values.
        runTimersDueWithin (60);
    }
};
} // namespace

TEST_F (DualPanelTest, PoleBoxesShowTwoToFourPoles)
{
    auto& box = dual().getPoleBox (0);
    // The box counts from zero and shows two more than its value: 0 reads as 2 and 2 reads as 4.
    for (auto [value, text] : { std::pair { 0.0, "2" }, std::pair { 1.0, "3" }, std::pair { 2.0, "4" } })
        EXPECT_EQ (box.getTextFromValue (value), text);
}

TEST_F (DualPanelTest, LadderShowsTypeAndPolesAndDimsMorphAtOnce)
{
    auto& modes = dual().getModeSelector (0);
    // The page starts in the SVF mode, which has no use for the type selector and the pole box and
    // hides both.
    EXPECT_FALSE (dual().getTypeSelector (0).isVisible());
    EXPECT_FALSE (dual().getPoleBox (0).isVisible());
    EXPECT_TRUE (dual().getKnob (Filter_DualPanel::morph).isEnabled());

    modes.getButton (1).triggerClick();
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (param ("A3_b0"), 1.0f);
    EXPECT_TRUE (dual().getTypeSelector (0).isVisible());
    EXPECT_TRUE (dual().getPoleBox (0).isVisible());
    EXPECT_FALSE (dual().getKnob (Filter_DualPanel::morph).isEnabled());
    // Only morph goes grey in this mode; a cutoff that is off as well would mean the whole strip
    // had been dimmed.
    EXPECT_TRUE (dual().getKnob (Filter_DualPanel::cutoff).isEnabled());
}

TEST_F (DualPanelTest, AFilterSwitchedOffDimsItsStripOnly)
{
    // Switched on first, so that the grey strip checked below comes from a change and is not just
    // the starting state.
    setParam ("A3_h0", 1.0f);
    deliverPendingMessages();
    EXPECT_TRUE (dual().getKnob (4 + Filter_DualPanel::cutoff).isEnabled());

    setParam ("A3_h0", 0.0f);
    deliverPendingMessages();
    for (int k = 4; k < 8; ++k)
        EXPECT_FALSE (dual().getKnob (k).isEnabled()) << k;
    EXPECT_FALSE (dual().getModeSelector (1).isEnabled());
    EXPECT_FALSE (dual().getCaption (1).isEnabled());
    // The first filter's strip and the controls shared by both filters have to stay usable.
    for (int k : { 0, Filter_DualPanel::offsetKnob, Filter_DualPanel::smoothKnob })
        EXPECT_TRUE (dual().getKnob (k).isEnabled()) << k;
    EXPECT_TRUE (dual().getBothCutoffKnob().isEnabled());
    EXPECT_TRUE (dual().getButton (Filter_DualPanel::routing).isEnabled());
}

TEST_F (DualPanelTest, APowerChangeHeardWhileTheSectionIsOffIsAppliedWhenItIsOnAgain)
{
    setParam ("A0_a0", 0.0f);
    // Filter 2 is switched on while the whole section is off, so its strip has to stay disabled
    // for now.
    setParam ("A3_h0", 1.0f);
    deliverPendingMessages();
    EXPECT_FALSE (dual().getKnob (4).isEnabled());

    // No messages are delivered after this write: the strip must be right as soon as the section
    // is on.
    setParam ("A0_a0", 1.0f);
    EXPECT_TRUE (dual().getKnob (4).isEnabled()) << "filter 2 is on: its strip must not stay grey";
    EXPECT_TRUE (dual().getModeSelector (1).isEnabled());
}

TEST_F (DualPanelTest, OneDrawableFilterWithSelectorOneIsDrawnInFilterTwosColour)
{
    showType (2);
    DualDisplaySnapshot snapshot;
    snapshot.filters[0].on = false;
    snapshot.filters[1] = { true, 1, 0, { 0.5f, 0.3f, 0.3f, 0.0f } };
    filterUnit().getDualDisplay().post (snapshot);
    // The timers are called by hand in this order: the first takes over the posted snapshot and
    // the second draws from it, so swapping them would draw older data.
    display().timerCallback (Filter_DualDispPanel::copyTimer);
    display().timerCallback (Filter_DualDispPanel::drawTimer);

    // The selector is read at index 6, so a shorter list has to end the test here.
    ASSERT_EQ (display().getCoefficients().size(), 7u);
    EXPECT_FLOAT_EQ (display().getCoefficients()[6], 1.0f);
    // The only drawable filter uses the first curve and leaves the second empty, so the colour is
    // what tells the user which filter it is.
    EXPECT_EQ (display().getCurve (0).getFill().colour, juce::Colour (0xfffff462));
    EXPECT_FALSE (display().getCurve (0).getPath().isEmpty());
    EXPECT_TRUE (display().getCurve (1).getPath().isEmpty());
}

TEST_F (DualPanelTest, HandleOneDraggedToTheTopLeftSetsCutoffZeroAndResonanceOne)
{
    setParam ("A3_d0", 0.6f);
    setParam ("A3_e0", 0.2f);
    // Created after the two writes above, so they are not counted; the count covers the drag
    // alone.
    ParamWrites writes (*processor().apvts.getParameter ("A3_d0"));
    auto& handle = display().getHandle (0);
    const juce::Point<float> start (5.0f, 5.0f);
    handle.mouseDown (mouseEvent (handle, {}, start, start));
    handle.mouseDrag (mouseEvent (handle, {}, start + juce::Point<float> (-2000.0f, -2000.0f), start));
    EXPECT_EQ (handle.getPosition(), juce::Point<int> (0, 0)) << "the handle stays inside the display";
    EXPECT_EQ (writes.count, 0) << "nothing is written while the pointer keeps moving";

    handle.mouseUp (mouseEvent (handle, {}, start + juce::Point<float> (-2000.0f, -2000.0f), start));
    runTimersDueWithin (60);
    EXPECT_FLOAT_EQ (param ("A3_d0"), 0.0f);
    EXPECT_FLOAT_EQ (param ("A3_e0"), 1.0f);
}

TEST_F (DualPanelTest, HandlesIgnoreMenuClicks)
{
    setParam ("A3_d0", 0.6f);
    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                       juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier) })
    {
        // An accepted drag this far to the top left would bring A3_d0 down to 0, so a value still
        // at 0.6 shows that the click was ignored.
        dragHandle (-2000.0f, -2000.0f, mods);
        EXPECT_NEAR (param ("A3_d0"), 0.6f, 1e-6f);
    }
}

TEST_F (DualPanelTest, ADisplayNoLargerThanItsHandleWritesNothing)
{
    setParam ("A3_d0", 0.6f);
    setParam ("A3_e0", 0.2f);
    display().setSize (10, 100); // the handle is 13 pixels wide: no travel across
    dragHandle (-50.0f, -50.0f);
    // With 10 - 13 = -3 pixels of travel a position can't be turned into a value, and the
    // resonance is left alone too.
    EXPECT_NEAR (param ("A3_d0"), 0.6f, 1e-6f);
    EXPECT_NEAR (param ("A3_e0"), 0.2f, 1e-6f);
}

TEST_F (DualPanelTest, KnobsMoveTheHandleAndAnOffFilterHidesIt)
{
    setParam ("A3_d0", 0.0f);
    setParam ("A3_e0", 1.0f);
    // This is the drag mapping in reverse: cutoff 0 is the left edge and resonance 1 the top.
    EXPECT_EQ (display().getHandle (0).getPosition(), juce::Point<int> (0, 0));

    setParam ("A3_a0", 0.0f);
    deliverPendingMessages();
    // Only the handler runs here. A real click could also toggle the button and switch the filter
    // on again.
    dual().getButton (Filter_DualPanel::power1).onClick();
    EXPECT_FALSE (display().getHandle (0).isVisible());
}

TEST_F (DualPanelTest, RecallSetsMissingValuesToTheirDefaults)
{
    setParam ("A3_a0", 1.0f);
    setParam ("A3_o0", 0.9f);
    setParam ("A3_c0", 0.0f);
    setParam ("A3_s0", 0.0f);
    auto& tree = processor().filtermain;
    // An assignment slot the recalled tree doesn't mention; it has to be back at 0 at the end.
    tree.setProperty ("A3_d1", 5, nullptr);
    deliverPendingMessages();

    juce::ValueTree child ("dual");
    child.setProperty ("A3_c0", 7, nullptr);
    child.setProperty ("A3_b0", 0.9, nullptr);
    dual().loadStateFromVt (child);
    runTimersDueWithin (150);

    EXPECT_FLOAT_EQ (param ("A3_a0"), 0.0f) << "a missing power counts as 0.5, which is off";
    EXPECT_FLOAT_EQ (param ("A3_o0"), 0.5f);
    EXPECT_FLOAT_EQ (param ("A3_d0"), 1.0f);
    EXPECT_FLOAT_EQ (param ("A3_p0"), 0.3f);
    EXPECT_FLOAT_EQ (param ("A3_c0"), 2.0f) << "7 selects HP";
    EXPECT_FLOAT_EQ (param ("A3_b0"), 0.0f) << "0.9 truncates to SVF";
    EXPECT_FLOAT_EQ (param ("A3_s0"), 0.0f) << "pole counts are not part of the stored tree";
    EXPECT_EQ ((int) tree["A3_d1"], 0);
}

TEST_F (DualPanelTest, ValueTextsOfTheKnobs)
{
    EXPECT_EQ (dual().getKnob (Filter_DualPanel::cutoff).valueSlider.getTextFromValue (0.5), "50");
    auto& offset = dual().getKnob (Filter_DualPanel::offsetKnob).valueSlider;
    // The range 0 to 1 is shown as -10 to +10, so 0.25 gives 0.25 * 20 - 10 = -5, and the middle
    // has no sign.
    for (auto [value, text] : { std::pair { 0.0, "-10" }, std::pair { 0.5, "0" }, std::pair { 1.0, "+10" }, std::pair { 0.25, "-5" } })
        EXPECT_EQ (offset.getTextFromValue (value), text) << value;
}
