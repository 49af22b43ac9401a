/*
 * Checks how QoModulatableKnob and PairOfModKnobs bind to parameters, lay themselves out, snap,
 * react to the mouse and reset. Most cases bind a knob to a plain value tree through a
 * QoParamAttacher; one uses a real processor, where the value goes to a host parameter and the
 * slots stay in a tree. Direct writes to a tree reach the sliders through the message queue, so
 * pending messages are delivered before a reset is tried. Form fields such as numSlots are set
 * before binding or sizing, because those calls depend on them.
 */
#include "gui/widgets/QoModulatableKnob.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

namespace
{
// Members are destroyed in reverse order, so the knob goes before the tree, the attacher and the
// undo manager it was bound through. Keep it last.
struct Knob : ::testing::Test
{
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree tree { "F_D0_" };
    QoModulatableKnob knob;
};

// Gives the normalised 0 to 1 value that a host sees. The id must exist, because getParameter
// returns null for an unknown one.
float hostValue (QOVorbel4AudioProcessor& processor, const juce::String& id)
{
    return processor.apvts.getParameter (id)->getValue();
}
} // namespace

// Digit 0 is the value and digits 1 to 4 are two slots, a pair each. An alternative head moves
// just the slot properties: b0 keeps the knob's own name, while x1 to x4 take the place of b1 to
// b4.
TEST_F (Knob, BindsFivePropertiesUnderItsNameOrTheAlternativeHead)
{
    knob.prepareParams (tree, attacher, "F_D0_a", 0.3f, { 0.0, 1.0 }, {});
    for (int k = 0; k <= 4; ++k)
        EXPECT_TRUE (tree.hasProperty ("F_D0_a" + juce::String (k))) << k;
    EXPECT_EQ ((double) tree["F_D0_a0"], (double) 0.3f);

    juce::ValueTree other ("F_D0_");
    QoModulatableKnob alternative;
    alternative.prepareParams (other, attacher, "F_D0_b", 0.3f, { 0.0, 1.0 }, "F_D0_x");
    EXPECT_TRUE (other.hasProperty ("F_D0_b0"));
    for (int k = 1; k <= 4; ++k)
    {
        EXPECT_FALSE (other.hasProperty ("F_D0_b" + juce::String (k))) << k;
        EXPECT_TRUE (other.hasProperty ("F_D0_x" + juce::String (k))) << k;
    }
    EXPECT_EQ (other.getNumProperties(), 5);
}

// The ring property holds a shaped depth: for a magnitude x it is close to 3x^2.3 - 2x^3.3, with
// the sign put back. So 0.25 gives about 0.103 and -0.5 about -0.406, while 0 and -1 stay as they
// are.
TEST_F (Knob, ShapesEachSlotsDepthIntoTheValueSlidersRingProperty)
{
    knob.setModValProp (0, 0.0);
    EXPECT_EQ ((double) knob.valueSlider.getProperties()["Mod1"], 0.0);
    knob.setModValProp (1, -1.0);
    EXPECT_NEAR ((double) knob.valueSlider.getProperties()["Mod2"], -1.0, 1e-6);

    knob.setModValProp (0, 0.25);
    const auto quarter = (double) knob.valueSlider.getProperties()["Mod1"];
    EXPECT_GT (quarter, 0.0);
    EXPECT_LT (quarter, 0.25);
    EXPECT_NEAR (quarter, 3 * std::pow (0.25, 2.3) - 2 * std::pow (0.25, 3.3), 2e-3);
    knob.setModValProp (0, -0.5);
    EXPECT_NEAR ((double) knob.valueSlider.getProperties()["Mod1"], -0.41, 0.01);
}

// The size is set last in each row, since the resize runs the layout. In the first row the slots
// are centred across the 60 pixels, 8 + 19 + 6 + 19 + 8; the second row is the same with x and y
// exchanged. In the last row the slots leave no room for the value, so its width is 0 and not
// negative.
TEST_F (Knob, LaysOutValueAndSlotsForEveryForm)
{
    struct Case { int width, height; bool numberBox; int beside; int slots; float factor;
                  juce::Rectangle<int> value, slot0, slot1; };
    const Case cases[] = {
        { 60, 80, false, 0, 2, 0.25f, { 1, 1, 58, 58 }, { 8, 60, 19, 19 }, { 33, 60, 19, 19 } },
        { 80, 60, false, 1, 2, 0.25f, { 1, 1, 58, 58 }, { 60, 8, 19, 19 }, { 60, 33, 19, 19 } },
        { 60, 80, false, 0, 1, 0.25f, { 1, 1, 58, 58 }, { 8, 60, 19, 19 }, {} },
        { 100, 20, true, 0, 1, 0.25f, { 0, 0, 75, 20 }, { 79, 0, 21, 20 }, {} },
        { 100, 50, true, 0, 2, 0.25f, { 0, 0, 100, 26 }, { 19, 29, 21, 21 }, { 59, 29, 21, 21 } },
        { 120, 20, true, 1, 2, 1.0f, { 0, 0, 77, 20 }, { 81, 1, 19, 19 }, { 100, 1, 19, 19 } },
        { 30, 100, true, 1, 2, 1.0f, { 0, 0, 0, 100 }, { 1, 43, 14, 14 }, { 15, 43, 14, 14 } },
    };

    for (const auto& c : cases)
    {
        QoModulatableKnob k;
        k.isNumberBox = c.numberBox;
        k.slotsBeside = c.beside;
        k.numSlots = c.slots;
        k.slotSizeFactor = c.factor;
        k.setSize (c.width, c.height);

        const auto where = juce::String (c.width) + "x" + juce::String (c.height);
        EXPECT_EQ (k.valueSlider.getBounds(), c.value) << where;
        EXPECT_EQ (k.slots[0].getBounds(), c.slot0) << where;
        EXPECT_EQ (k.slots[1].getBounds(), c.slot1) << where;
        EXPECT_EQ (k.slots[0].depthKnob.getBounds(), c.slot0.withZeroOrigin().reduced (1)) << where;
    }

    // Three slots in number-box form leave everything where it was.
    QoModulatableKnob three;
    three.isNumberBox = true;
    three.numSlots = 3;
    three.setSize (100, 50);
    EXPECT_TRUE (three.valueSlider.getBounds().isEmpty());
}

TEST_F (Knob, SnapBandIsClosedBelowAndOpenAbove)
{
    EXPECT_EQ (knob.valueSlider.snapValue (0.495, juce::Slider::absoluteDrag), 0.495); // off until set

    knob.setCenter (0.5, 0.01);
    EXPECT_EQ ((int) knob.valueSlider.getProperties()["iscenter"], 1);
    EXPECT_EQ (knob.valueSlider.snapValue (0.49, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (knob.valueSlider.snapValue (0.505, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (knob.valueSlider.snapValue (0.51, juce::Slider::absoluteDrag), 0.51);

    // A negative half width puts the lower end at 0.51 and the upper at 0.49, so no value lies in
    // the band and 0.495 stays.
    knob.setCenter (0.5, -0.01);
    EXPECT_EQ ((int) knob.valueSlider.getProperties()["iscenter"], 0);
    EXPECT_EQ (knob.valueSlider.snapValue (0.5, juce::Slider::absoluteDrag), 0.5);
    EXPECT_EQ (knob.valueSlider.snapValue (0.495, juce::Slider::absoluteDrag), 0.495);
}

TEST_F (Knob, CtrlDragsAndDisabledKnobsLeaveTheValue)
{
    knob.setSize (60, 80);
    knob.valueSlider.setValue (0.5);
    auto& slider = knob.valueSlider;
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    auto dragUp = [&]
    {
        slider.mouseDown (qoguitest::mouseEvent (slider, left, { 29, 29 }, { 29, 29 }));
        slider.mouseDrag (qoguitest::mouseEvent (slider, left, { 29, 9 }, { 29, 29 }));
        slider.mouseUp (qoguitest::mouseEvent (slider, {}, { 29, 9 }, { 29, 29 }));
    };

    // The events carry just the left button, so Ctrl goes into JUCE's process-wide modifier state.
    // It must be cleared after the drag, or later drags would also run with Ctrl held.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    dragUp();
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_EQ (slider.getValue(), 0.5);

    knob.setEnabled (false);
    dragUp();
    EXPECT_EQ (slider.getValue(), 0.5);
    EXPECT_FALSE (qoguitest::takesClicks (slider));

    knob.setEnabled (true);
    // Shows that the gesture itself works; otherwise the unchanged values above could come from a
    // drag that never reached the slider.
    dragUp();
    EXPECT_GT (slider.getValue(), 0.5);
}

TEST_F (Knob, ResetClearsTheFirstTwoSlotsWhateverTheSlotCountAndAllThreeForThree)
{
    knob.numSlots = 3;
    knob.prepareParams (tree, attacher, "F_D0_a", 0.3f, { 0.0, 1.0 }, {});
    for (int k = 1; k <= 6; ++k)
        tree.setProperty ("F_D0_a" + juce::String (k), k % 2 == 1 ? 4.0 : 0.5, nullptr);
    qoguitest::deliverPendingMessages(); // the sliders follow their properties

    knob.initKnobUnit (0.7f);
    EXPECT_EQ ((double) tree["F_D0_a0"], (double) 0.7f);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ ((double) tree["F_D0_a" + juce::String (k)], 0.0) << k;

    QoModulatableKnob single;
    single.numSlots = 1;
    juce::ValueTree unit ("F_D1_");
    single.prepareParams (unit, attacher, "F_D1_a", 0.3f, { 0.0, 1.0 }, {});
    // Slot n uses digits 2n + 1 and 2n + 2, so slot 1 gets 3 and 4. The reset must clear it
    // although the count is one.
    single.slots[1].setAttachment (unit, attacher, "F_D1_a3", "F_D1_a4"); // bound by hand
    unit.setProperty ("F_D1_a3", 4.0, nullptr);
    qoguitest::deliverPendingMessages();
    single.initKnobUnit (0.3f);
    EXPECT_EQ ((double) unit["F_D1_a3"], 0.0);

    // Counts beyond the three slots are held to three.
    QoModulatableKnob many;
    many.numSlots = 7;
    juce::ValueTree wide ("F_D2_");
    many.prepareParams (wide, attacher, "F_D2_a", 0.3f, { 0.0, 1.0 }, {});
    // The value plus three pairs, 1 + 3 * 2; seven slots would have given 15.
    EXPECT_EQ (wide.getNumProperties(), 7);
    many.setSize (60, 80);
    many.setBgColor (juce::Colours::red);
    many.initKnobUnit (0.1f);
    EXPECT_EQ (many.slots[2].bgColour, juce::Colours::red);
}

TEST (QoModulatableKnobHost, MovingTheKnobChangesTheHostParameterAndRebindingLeavesTheOldOne)
{
    QOVorbel4AudioProcessor processor;
    QoParamAttacher attacher (64, &processor.undoManager);
    QoModulatableKnob knob;

    knob.setAttachments (processor.apvts, processor.filtermain, attacher, "A0_c");
    EXPECT_EQ (knob.valueSlider.getValue(), 0.5); // Filter Pan's default
    knob.valueSlider.setValue (0.2, juce::sendNotificationSync); // as a drag does
    EXPECT_FLOAT_EQ (hostValue (processor, "A0_c0"), 0.2f);
    EXPECT_TRUE (processor.filtermain.hasProperty ("A0_c1"));

    // Rebinding has to let go of A0_c0 before the slider takes the new parameter's 1.0, or that
    // value would be written into the old parameter, which must still read 0.2.
    knob.setAttachments (processor.apvts, processor.filtermain, attacher, "A0_d");
    EXPECT_EQ (knob.valueSlider.getValue(), 1.0); // Filter Level's default
    EXPECT_FLOAT_EQ (hostValue (processor, "A0_c0"), 0.2f);

    knob.valueSlider.setValue (0.6, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (hostValue (processor, "A0_d0"), 0.6f);
    EXPECT_FLOAT_EQ (hostValue (processor, "A0_c0"), 0.2f);

    processor.apvts.getParameter ("A0_d0")->setValueNotifyingHost (0.9f);
    EXPECT_FLOAT_EQ ((float) knob.valueSlider.getValue(), 0.9f);
}

// Two 20 pixel slots with a gap of 2 are centred along the long side: 4 + 20 + 2 + 20 + 4 = 50.
// sideBySide exchanges the axes and is set before setSize, which triggers the layout.
TEST (PairOfModKnobs, StacksOrLinesUpItsTwoSlotsAndBindsThem)
{
    PairOfModKnobs pair;
    const QoVorbel4_ColorTheme theme;
    EXPECT_EQ (pair.bgColour, theme.colour[5]);
    EXPECT_EQ (pair.slots[1].depthKnob.findColour (juce::Slider::rotarySliderOutlineColourId), theme.colour[13]);
    EXPECT_EQ ((double) pair.slots[0].depthKnob.getProperties()["fontsize"], (double) 0.75f);

    pair.setSize (22, 50);
    EXPECT_EQ (pair.slots[0].getBounds(), juce::Rectangle<int> (1, 4, 20, 20));
    EXPECT_EQ (pair.slots[1].getBounds(), juce::Rectangle<int> (1, 26, 20, 20));

    pair.sideBySide = true;
    pair.setSize (50, 22);
    EXPECT_EQ (pair.slots[0].getBounds(), juce::Rectangle<int> (4, 1, 20, 20));
    EXPECT_EQ (pair.slots[1].getBounds(), juce::Rectangle<int> (26, 1, 20, 20));

    juce::UndoManager undo;
    QoParamAttacher attacher (64, &undo);
    juce::ValueTree tree ("F_D0_");
    pair.prepareParams (tree, attacher, "F_D0_p");
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE (tree.hasProperty ("F_D0_p" + juce::String (k))) << k;
}
