/*
 * Tests four selectors, rows or grids of buttons that show one choice as lit. For a bound selector
 * a click writes the tree property at once, while a change from elsewhere, such as undo, is
 * followed when timer 0 fires. Parents hear of changes through a command message or a context
 * interface, and small recording parents play that part here. The cases call the timer callbacks
 * directly, so they do not wait for real delays.
 */
#include "gui/GuiFakes.h"
#include "gui/widgets/ChorusWaveButton.h"
#include "gui/widgets/ClockTypeButton2.h"
#include "gui/widgets/FilterTypeButton.h"
#include "gui/widgets/StepShapeButton.h"

#include <gtest/gtest.h>

namespace
{
/** A parent counting the command messages of its selector. */
struct CommandParent : juce::Component
{
    void handleCommandMessage (int id) override { commands.add (id); }
    juce::Array<int> commands;
};

struct FilterSection : juce::Component, QoFilterModeContext
{
    void filterModeChanged() override { ++changes; }
    int changes = 0;
};

struct StepEditor : juce::Component, QoStepShapeContext
{
    void stepShapeChanged (int step, int shape) override { told.push_back ({ step, shape }); }
    std::vector<std::pair<int, int>> told;
};

// A ValueTree reports real changes only, so setting a property to the value it already has is not
// counted.
struct WriteCounter : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++writes; }
    int writes = 0;
};

struct Selectors : ::testing::Test, qoguitest::UnitTreeBinding
{
    Selectors() { tree.addListener (&counter); }

    WriteCounter counter;
};
} // namespace

TEST_F (Selectors, AClickWritesOnceAndTheLitButtonDoesNothing)
{
    CommandParent parent;
    ClockTypeButton2 clock;
    parent.addAndMakeVisible (clock);
    clock.prepareParams (tree, attacher, "F_B0_c0", 2);
    EXPECT_EQ (clock.getLitButton(), 2);
    EXPECT_EQ ((double) tree["F_B0_c0"], 2.0);
    // Binding created the property with its default, which counted as a write.
    counter.writes = 0;

    clock.getButton (1).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (counter.writes, 1);
    EXPECT_EQ ((double) tree["F_B0_c0"], 1.0);
    EXPECT_EQ (clock.currentIndex, 1);

    clock.getButton (1).setToggleState (true, juce::sendNotificationSync);
    clock.buttonClicked (&clock.getButton (1));
    clock.buttonClicked (nullptr);
    EXPECT_EQ (counter.writes, 1);

    // Undo moves the property back; the buttons follow only when timer 0 fires, and the parent
    // hears every following.
    qoguitest::deliverPendingMessages();
    // Stopped so that a running timer 0 after the undo can come from the undo alone.
    clock.stopTimer (0);
    undo.undo();
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (clock.isTimerRunning (0));
    EXPECT_EQ (clock.getLitButton(), 1);
    clock.timerCallback (0);
    EXPECT_FALSE (clock.isTimerRunning (0));
    EXPECT_EQ (clock.getLitButton(), 2);
    qoguitest::deliverPendingMessages();
    // Command messages are posted and arrive when the queue runs. A single 1000 means the click
    // itself sent none.
    EXPECT_EQ (parent.commands, juce::Array<int> ({ 1000 }));
    EXPECT_EQ (counter.writes, 2); // the undo itself, nothing written back
}

// Two buttons allow the indices 0 and 1. A stored 2 is held to 1 while binding, but when it turns
// up later the follow step skips it and button 0 stays lit.
TEST_F (Selectors, ChorusWaveClampsWhenBoundAndIgnoresLaterOutOfRangeValues)
{
    tree.setProperty ("F_B0_w0", 2.0, nullptr);
    ChorusWaveButton wave;
    wave.prepareParams (tree, attacher, "F_B0_w0", 0.0f);
    EXPECT_EQ (wave.getLitButton(), 1);
    EXPECT_EQ (wave.currentIndex, 1);

    tree.setProperty ("F_B0_w0", 0.0, nullptr);
    wave.timerCallback (0);
    EXPECT_EQ (wave.getLitButton(), 0);
    tree.setProperty ("F_B0_w0", 2.0, nullptr);
    wave.timerCallback (0);
    EXPECT_EQ (wave.getLitButton(), 0);
    EXPECT_EQ (wave.currentIndex, 0);

    wave.setSize (102, 20);
    EXPECT_EQ (wave.getButton (0).getBounds(), juce::Rectangle<int> (2, 1, 49, 18));
    EXPECT_EQ (wave.getButton (1).getBounds(), juce::Rectangle<int> (51, 1, 49, 18));
}

TEST_F (Selectors, FilterTypeTellsTheSectionOnClickAndAfterFollowing)
{
    FilterSection section;
    FilterTypeButton row (false);
    section.addAndMakeVisible (row);
    EXPECT_EQ (row.getLitButton(), -1);

    row.getButton (2).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (section.changes, 1);
    EXPECT_EQ (row.currentIndex, 2);

    // After following the tree, the row tells the section through a second timer, which timer 0
    // starts.
    row.timerCallback (0);
    EXPECT_TRUE (row.isTimerRunning (FilterTypeButton::notifyTimer));
    row.timerCallback (FilterTypeButton::notifyTimer);
    EXPECT_EQ (section.changes, 2);

    row.setSize (602, 30);
    // Six boxes of 99 lie between margins of 4, so the last starts at 4 + 5 * 99 = 499 and ends at
    // 598 of 602.
    EXPECT_EQ (row.getButton (0).getBounds(), juce::Rectangle<int> (4, 1, 99, 28));
    EXPECT_EQ (row.getButton (5).getBounds(), juce::Rectangle<int> (499, 1, 99, 28));
    EXPECT_EQ (row.getButton (0).getProperties()["fontsize"], juce::var ((double) 0.72f));
    EXPECT_TRUE (row.getButton (1).isConnectedOnLeft() && row.getButton (1).isConnectedOnRight());
    EXPECT_FALSE (row.getButton (0).isConnectedOnLeft());

    FilterTypeButton column (true);
    column.setSize (30, 602);
    EXPECT_EQ (column.getButton (1).getBounds(), juce::Rectangle<int> (1, 103, 28, 99));
    EXPECT_TRUE (column.getButton (0).isConnectedOnBottom() && ! column.getButton (0).isConnectedOnTop());
    column.setSize (1, 1); // degenerate sizes lay out empty boxes
    EXPECT_TRUE (column.getButton (3).getBounds().isEmpty());
}

TEST_F (Selectors, StepShapeLayoutNamesAndNotifications)
{
    StepEditor editor;
    StepShapeButton shape;
    editor.addAndMakeVisible (shape);
    // A letter covers ten steps: step 3 is s3, and step 12 moves on to t with 10 taken off, giving
    // t2.
    shape.prepareParams (tree, attacher, "M3_", 12);
    EXPECT_TRUE (tree.hasProperty ("M3_t2"));
    EXPECT_EQ (StepShapeButton::shapePropertyName ("M3_", 3), "M3_s3");
    EXPECT_EQ (shape.getButton (0).getProperties()["outlinecolor"].toString(),
               juce::String::toHexString ((int) shape.boxColour.brighter (0.2f).getARGB()));

    shape.getButton (5).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ ((double) tree["M3_t2"], 5.0);
    ASSERT_EQ (editor.told.size(), 1u);
    EXPECT_EQ (editor.told[0], std::make_pair (12, 5));

    // A stored 7 lights nothing new; the editor only ever hears a real shape.
    tree.setProperty ("M3_t2", 7.0, nullptr);
    qoguitest::deliverPendingMessages();
    EXPECT_TRUE (shape.isTimerRunning (StepShapeButton::notifyTimer));
    shape.timerCallback (0);
    shape.timerCallback (StepShapeButton::notifyTimer);
    EXPECT_EQ (shape.getLitButton(), 5);
    EXPECT_EQ (editor.told.back(), std::make_pair (12, 5));

    // Steps run from 0 to 15, so 16 is not reported. The count stays at 2, one from the click and
    // one from the timer.
    shape.stepIndex = 16;
    shape.timerCallback (StepShapeButton::notifyTimer);
    EXPECT_EQ (editor.told.size(), 2u);

    shape.setSize (50, 40);
    // Button 0 spans the top row. Rows are 9 high, so button 3 in the left column is at 2 + 3 * 9
    // = 29, and button 4 starts the right column at 11. With 59 inner pixels the left column gets
    // the odd one, 30 against 29.
    EXPECT_EQ (shape.getButton (0).getBounds(), juce::Rectangle<int> (1, 2, 48, 9));
    EXPECT_EQ (shape.getButton (3).getBounds(), juce::Rectangle<int> (1, 29, 24, 9));
    EXPECT_EQ (shape.getButton (4).getBounds(), juce::Rectangle<int> (25, 11, 24, 9));
    shape.setSize (61, 40);
    EXPECT_EQ (shape.getButton (1).getWidth(), 30);
    EXPECT_EQ (shape.getButton (4).getWidth(), 29);
}
