/*
 * Checks the pitch and frequency shifter panels through their common base class. The tests add a
 * unit to a rack, set its sliders or its power button, and compare the shown texts, the tree
 * properties, the processor's records and the bounds of the children. A property key is the
 * panel's head plus a suffix such as "c0". Changes that arrive through callbacks need the timers
 * run before they are read.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FX_FreqShifterPnl.h"
#include "gui/fx/FX_PchShifterPnl.h"
#include "gui/laf/QoLafProperties.h"

#include <gtest/gtest.h>

// The pitch and frequency shifter panels in a real rack, bound to the rack tree of a processor.
namespace
{
using namespace qoguitest;

constexpr int pitchShifter = 25, freqShifter = 26;

struct FxShifterPanels : ::testing::Test, FxPanelRack<FX_ShifterPanelBase> {};

// The text is asked for from the slider's current value, so it reflects any snapping setValue()
// has done.
juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

TEST_F (FxShifterPanels, ValueTexts)
{
    struct Row
    {
        int fxId;
        int knob;
        double value;
        const char* text;
    };

    // value < -100: the fresh unit's text.
    constexpr double fresh = -1000.0;
    // Each knob's fresh row stands before its other rows, so the default is read before this test
    // moves that knob. Some worked rows: frequency knob 2 spans 60 % around 0.5, so 0.51 gives
    // +0.6, and 0.4999 gives -0.006, which is taken down to -0.1. Pitch knob 1 goes down as well:
    // 0.505 is +0.5 ct and shows +0, 0.499 is -0.1 ct and shows -1. Pitch knob 2 runs from 5 to
    // 150 ms: 5 + 0.25 * 145 = 41.25, shown as 41.
    const Row rows[] {
        { freqShifter, 0, fresh, "0 Hz" },      { freqShifter, 0, 0.501, "+1.31Hz" }, { freqShifter, 0, 0.6, "+44.19Hz" },
        { freqShifter, 0, 0.75, "+183.7Hz" },   { freqShifter, 0, 0.25, "-183.7Hz" }, { freqShifter, 0, 0.9, "+526.5Hz" },
        { freqShifter, 0, 0.99, "+939Hz" },     { freqShifter, 0, 1, "+1kHz" },       { freqShifter, 0, 0, "-1kHz" },
        { freqShifter, 1, fresh, "0 Hz" },      { freqShifter, 1, 0.51, "+1 Hz" },    { freqShifter, 1, 1, "+50 Hz" },
        { freqShifter, 1, 0, "-50 Hz" },        { freqShifter, 1, 0.4999, "-0 Hz" },  { freqShifter, 2, fresh, "0 %" },
        { freqShifter, 2, 0.4999, "-0.1 %" },   { freqShifter, 2, 0.51, "+0.6 %" },   { freqShifter, 2, 0.25, "-15 %" },
        { freqShifter, 2, 1, "+30 %" },         { freqShifter, 3, fresh, "100 %" },   { freqShifter, 3, 0.75, "75 %" },

        { pitchShifter, 0, fresh, "0 st" },     { pitchShifter, 0, -12, "-12 st" },   { pitchShifter, 0, 5, "+5 st" },
        { pitchShifter, 0, 2.4, "+2 st" },      { pitchShifter, 1, fresh, "0 ct" },   { pitchShifter, 1, 0.505, "+0 ct" },
        { pitchShifter, 1, 0.499, "-1 ct" },    { pitchShifter, 1, 0.25, "-25 ct" },  { pitchShifter, 1, 1, "+50 ct" },
        { pitchShifter, 2, fresh, "78 ms" },    { pitchShifter, 2, 0, "5 ms" },       { pitchShifter, 2, 0.25, "41 ms" },
        { pitchShifter, 2, 1, "150 ms" },       { pitchShifter, 3, fresh, "100 %" },  { pitchShifter, 3, 0.5, "50 %" },
    };

    for (const auto& row : rows)
    {
        auto& slider = add (row.fxId).knobs[(size_t) row.knob].valueSlider;
        // The marker lies far below the lowest real value, Tune's -12, so negative settings still
        // reach the slider.
        if (row.value > fresh)
            slider.setValue (row.value);
        EXPECT_EQ (shownText (slider), row.text) << row.fxId << ' ' << row.knob << ' ' << row.value;
    }

    // Tune moves in whole semitones.
    auto& tune = add (pitchShifter).knobs[0].valueSlider;
    tune.setValue (2.4);
    EXPECT_EQ (tune.getValue(), 2.0);
}

TEST_F (FxShifterPanels, AFreshUnitHoldsItsDefaultsAndNoB0)
{
    auto& pitch = add (pitchShifter);
    // Absence has to be asked for with hasProperty(), since reading a missing property gives 0
    // like a stored zero.
    EXPECT_FALSE (pitch.unitTree.hasProperty (pitch.head + "b0"));
    EXPECT_EQ ((double) pitch.unitTree[pitch.head + "c0"], 0.0);
    EXPECT_EQ ((double) pitch.unitTree[pitch.head + "f0"], 1.0);

    auto& freq = add (freqShifter);
    for (auto suffix : { "c0", "d0", "e0" })
        EXPECT_EQ ((double) freq.unitTree[freq.head + suffix], 0.5) << suffix;
    EXPECT_EQ ((double) freq.unitTree[freq.head + "g0"], 1.0);
    EXPECT_EQ ((double) freq.unitTree[freq.head + "g4"], 0.0);

    auto& data = editor.processor.fxDataHandler;
    // The record holds 0.5 while the tree's g0 holds 1.0 for the same fresh unit, so the two
    // numbers are on different scales and must not be compared directly.
    EXPECT_EQ (data.freqShifter.sideband.value, 0.5f) << "the record's left-right offset as the panel shows it";
    freq.unitTree.removeAllProperties (nullptr);
    freq.initialize();
    // The counts are 24 here and 23 for the pitch shifter below, which must come out of a reset
    // without b0 as well.
    EXPECT_EQ (freq.unitTree.getNumProperties(), 3 + 1 + 4 * 5);
    pitch.unitTree.removeAllProperties (nullptr);
    pitch.initialize();
    EXPECT_EQ (pitch.unitTree.getNumProperties(), 3 + 4 * 5);
    EXPECT_FALSE (pitch.unitTree.hasProperty (pitch.head + "b0"));
}

TEST_F (FxShifterPanels, BindingAFreshUnitLeavesItsRecordAsItWas)
{
    auto& data = editor.processor.fxDataHandler;
    // The sliders take their values from the tree while binding; this must not travel on as a
    // change to the record.
    EXPECT_TRUE (leavesUnchanged (data.pchShifter, [&] { add (pitchShifter); }));
    EXPECT_TRUE (leavesUnchanged (data.freqShifter, [&] { add (freqShifter); }));
}

TEST_F (FxShifterPanels, TheSidebandSliderReturnsToTheUpperSidebandOnADoubleClick)
{
    auto& freq = dynamic_cast<FX_FreqShifterPnl&> (add (freqShifter));
    // The slider needs real bounds before its centre can serve as the click position.
    freq.setBounds (0, 0, 140, 159);
    auto& slider = freq.sidebandSlider;
    // Sent synchronously, so the tree can be read on the next line. 0.2 differs from the 1.0
    // expected later, which makes the return visible.
    slider.setValue (0.2, juce::sendNotificationSync);
    EXPECT_EQ ((double) freq.unitTree[freq.head + "g0"], 0.2);
    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    const auto click = mouseEvent (slider, juce::ModifierKeys::leftButtonModifier, centre, centre);
    slider.mouseDoubleClick (click);
    EXPECT_EQ ((double) freq.unitTree[freq.head + "g0"], 1.0);
}

TEST_F (FxShifterPanels, PowerAndLayout)
{
    for (int fxId : { pitchShifter, freqShifter })
    {
        auto& panel = add (fxId);
        runTimersDueWithin (150);
        panel.powerButton.setToggleState (false, juce::sendNotification);
        runTimersDueWithin (20);
        for (auto* c : std::initializer_list<juce::Component*> { &panel.captions[3], &panel.knobs[0], &panel.ctrlSeqTarget })
            EXPECT_FALSE (c->isEnabled()) << fxId;
        // Component::isEnabled() also asks the parents, so an enabled title shows that power works
        // on single controls and leaves the panel itself enabled.
        EXPECT_TRUE (panel.titleLabel.isEnabled());
        panel.powerButton.setToggleState (true, juce::sendNotification);

        // The two tiny sizes leave less room than margins and captions want; the layout has to
        // stop at zero instead of handing out negative sizes.
        for (const juce::Rectangle<int> size : { juce::Rectangle<int> (0, 0, 135, 159), { 0, 0, 40, 30 }, { 0, 0, 3, 2 } })
        {
            panel.setBounds (size);
            for (auto* child : panel.getChildren())
            {
                EXPECT_GE (child->getWidth(), 0) << fxId << ' ' << size.toString();
                EXPECT_GE (child->getHeight(), 0) << fxId << ' ' << size.toString();
            }
        }
        panel.setBounds (0, 0, 135, 159);
        EXPECT_LT (panel.captions[0].getBottom(), panel.knobs[0].getY()) << fxId;
        EXPECT_EQ (panel.captions[2].getBottom(), panel.knobs[2].getY()) << fxId;
        EXPECT_LE (panel.topBox.getDrawableBounds().getBottom(), (float) panel.captions[0].getY()) << fxId;

        const auto before = panel.knobs[3].getBounds();
        // Set without notification, so just the flag changes and no handler runs. The resize that
        // follows then shows that a minimised panel leaves its children where they were.
        panel.minimizeButton.setToggleState (true, juce::dontSendNotification);
        panel.setBounds (0, 0, 60, 159);
        EXPECT_EQ (panel.knobs[3].getBounds(), before) << fxId;
        panel.minimizeButton.setToggleState (false, juce::dontSendNotification);
    }

    auto& freq = dynamic_cast<FX_FreqShifterPnl&> (add (freqShifter));
    freq.powerButton.setToggleState (false, juce::sendNotification);
    // Controls found on the frequency shifter's own class. They are read straight after the switch
    // with no timers run, so power has to reach them synchronously.
    for (auto* c : std::initializer_list<juce::Component*> { &freq.sidebandSlider, &freq.sidebandModKnobs, &freq.sidebandIcons[1],
                                                             &freq.sidebandLabel })
        EXPECT_FALSE (c->isEnabled());
}
} // namespace
