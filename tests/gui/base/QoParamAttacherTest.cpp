/*
 * Pins down how QoParamAttacher ties sliders, buttons and labels to properties of a ValueTree.
 * Binding comes first and may create a missing property, which must stay out of the undo history;
 * later edits through the component go to the tree and, where asked for, into the UndoManager. The
 * tests share one fixture whose attacher writes to the same UndoManager that they query, so
 * canUndo() tells whether a step was recorded. Changes that travel from the tree back to a
 * component may need the pending messages delivered before they show.
 */
#include "gui/base/QoParamAttacher.h"

#include "gui/GuiFakes.h"

#include <gtest/gtest.h>

namespace
{
const juce::Identifier key ("F_B0_a0");

struct Binding : ::testing::Test
{
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree tree { "unit" };
    juce::Slider slider;
    const juce::NormalisableRange<double> range { 0.0, 1.0 };
};
} // namespace

TEST_F (Binding, AMissingPropertyIsCreatedWithItsTypeWithoutUndoAndRebindingKeepsTheStoredValue)
{
    attacher.attachToSlider (tree, key, 0.25f, range, slider);
    EXPECT_TRUE (tree[key].isDouble());
    // The default arrives as a float and is stored as a double, so the expectation widens the same
    // float literal.
    EXPECT_EQ ((double) tree[key], (double) 0.25f);
    EXPECT_EQ (slider.getValue(), (double) 0.25f);
    EXPECT_FALSE (undo.canUndo());

    // Rebinding with another default must not overwrite: the stored 0.25 wins over 0.75.
    attacher.attachToSlider (tree, key, 0.75f, range, slider);
    EXPECT_EQ ((double) tree[key], (double) 0.25f);

    juce::TextButton button;
    attacher.attachToButton (tree, "on", true, button, true);
    // The bool default is stored as an int, so code reading this property's type must not expect
    // isBool().
    EXPECT_TRUE (tree["on"].isInt());
    EXPECT_EQ ((int) tree["on"], 1);

    juce::Label label;
    attacher.attachToLabel (tree, "name", "Unit", label);
    EXPECT_TRUE (tree["name"].isString());
    EXPECT_EQ (label.getText(), "Unit");
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (Binding, ExistingPropertiesKeepTheirTypeUnlessOutsideTheSlidersRange)
{
    // Setting the properties with a null UndoManager keeps the history empty, so a later canUndo()
    // can only come from the binding.
    tree.setProperty ("whole", 1, nullptr);
    tree.setProperty ("text", "abc", nullptr);
    tree.setProperty ("high", 3.0, nullptr);
    juce::Slider whole, text, high;

    attacher.attachToSlider (tree, "whole", 0.5f, range, whole);
    EXPECT_TRUE (tree["whole"].isInt());
    EXPECT_EQ (whole.getValue(), 1.0);
    EXPECT_FALSE (undo.canUndo());

    attacher.attachToSlider (tree, "text", 0.5f, range, text);
    // Text that is not a number survives binding to a slider; the property is not replaced by the
    // default.
    EXPECT_EQ (tree["text"].toString(), "abc");
    EXPECT_FALSE (undo.canUndo());

    // JUCE's slider holds a number outside its range to the range and writes it back, with undo.
    attacher.attachToSlider (tree, "high", 0.5f, range, high);
    EXPECT_EQ ((double) tree["high"], 1.0);
    EXPECT_TRUE (undo.canUndo());
}

TEST_F (Binding, MovingABoundSliderIsOneUndoableEditAndUndoMovesItBack)
{
    attacher.attachToSlider (tree, key, 0.25f, range, slider);

    // A transaction of its own lets the count below cover this one move and gives undo() a clear
    // starting point.
    undo.beginNewTransaction();
    slider.setValue (0.8);
    EXPECT_EQ ((double) tree[key], 0.8);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

    undo.undo();
    EXPECT_EQ ((double) tree[key], (double) 0.25f);
    // Undo restores the tree at once, but the slider is read only after the queued messages have
    // run.
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (slider.getValue(), (double) 0.25f);
}

TEST_F (Binding, AButtonBoundWithoutUndoLeavesTheHistoryEmpty)
{
    juce::TextButton plain, undoable;
    attacher.attachToButton (tree, "a", false, plain, false);
    attacher.attachToButton (tree, "b", false, undoable, true);

    plain.setToggleState (true, juce::sendNotification);
    EXPECT_EQ ((int) (bool) tree["a"], 1);
    EXPECT_FALSE (undo.canUndo());

    undoable.setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (undo.canUndo());
}

TEST_F (Binding, DoubleClickOrAltClickReturnsToTheDefault)
{
    attacher.attachToSlider (tree, key, 0.25f, range, slider);
    slider.setSize (40, 40);

    // Moving away from the default first makes the reset visible in the tree.
    slider.setValue (0.9);
    slider.mouseDoubleClick (qoguitest::mouseEvent (slider));
    EXPECT_EQ ((double) tree[key], (double) 0.25f);

    slider.setValue (0.9);
    slider.mouseDown (qoguitest::mouseEvent (slider, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier)));
    EXPECT_EQ ((double) tree[key], (double) 0.25f);
}

TEST_F (Binding, AnInvalidTreeGetsNothingAndItsLabelShowsTheDefault)
{
    juce::ValueTree invalid;
    juce::Label label;
    // The old text differs from the default, so the label can pass only if the binding really sets
    // it.
    label.setText ("old", juce::dontSendNotification);

    attacher.attachToLabel (invalid, "name", "Default", label);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (label.getText(), "Default");

    attacher.attachToSlider (invalid, key, 0.5f, range, slider);
    EXPECT_FALSE (invalid.isValid());
    EXPECT_FALSE (undo.canUndo());
}
