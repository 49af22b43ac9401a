/*
 * Exercises the step sequencer window as a whole: layout, binding to a unit's tree, presets and
 * closing. A toggle, shape button or range thumb writes a tree property, and changes to the tree
 * are passed on to the bars and the shape strip, so undo reaches them by the same path. Much of
 * this arrives by message or after a short timer, which is why cases deliver pending messages or
 * fire the timers by hand before checking. Values for each step are spread over two letters, the
 * first for steps 0 to 9 and the second for 10 to 15.
 */
#include "gui/GuiFakes.h"
#include "gui/editor/EditorTestSupport.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// Unit 24 gives the head M_E0_, and 25 and 27 further down go with M_E1_ and M_E3_, so the digit
// is the number less 24. modData stands before the window that is built on it and so outlives it.
struct StepSeqWindow : ::testing::Test, qoguitest::UnitTreeBinding
{
    StepSeqWindow() { window.setBounds (0, 0, 1000, 600); }

    juce::var property (const juce::String& suffix) const { return tree["M_E0_" + suffix]; }

    ModDataHandler modData;
    StepSeq_AdvancedPanel window { 24, modData };
};
} // namespace

TEST_F (StepSeqWindow, LaysOutItsColumnsOverTheStepColumns)
{
    auto bar = std::make_unique<juce::Component>();
    auto* presetBar = bar.get();
    // Ownership moves to the window; the raw pointer is kept just for the checks.
    window.setPresetBar (std::move (bar));

    EXPECT_EQ (window.getBackground().getBounds(), R (0, 0, 1000, 600));
    EXPECT_EQ (presetBar->getBounds(), R (860, 44, 122, 502));
    EXPECT_EQ (window.getCloseButton().getBounds(), R (978, 578, 16, 16));
    EXPECT_EQ (window.getMultiSlider().getBounds(), R (24, 63, 818, 309));
    EXPECT_EQ (window.getRangeSlider().getBounds(), R (24, 18, 818, 36));
    EXPECT_EQ (window.getConnectPanel().getBounds(), R (19, 389, 828, 36));
    EXPECT_EQ (window.getShapeStrip().getBounds(), R (19, 436, 828, 151));
    EXPECT_EQ (window.getBiToggle().getBounds(), R());

    // Each connect toggle and shape selector stands exactly over its step's 51-pixel column.
    auto& steps = window.getMultiSlider();
    for (int k = 0; k < Mslider::numSteps; ++k)
    {
        // Step bounds are relative to the multi slider, so they are moved into window coordinates
        // first. Its 818 pixels less a border of 1 on each side make 16 * 51, and step k starts at
        // 25 + 51k. Toggle k - 1 stands over step k, which it joins to the step before, so step 0
        // has none and toggle 0 is at 25 + 51 = 76.
        const auto column = steps.getStep (k).getBounds().translated (steps.getX(), steps.getY());
        EXPECT_EQ (column.getWidth(), 51) << k;
        const auto& shape = window.getShapeStrip().getSelector (k);
        EXPECT_EQ (shape.getX() + window.getShapeStrip().getX(), column.getX() + 1) << k;
        EXPECT_EQ (shape.getWidth(), 49) << k;
        if (k > 0)
        {
            EXPECT_EQ (window.getConnectPanel().getButton (k - 1).getX() + window.getConnectPanel().getX(), column.getX()) << k;
        }
    }
    EXPECT_EQ (window.getConnectPanel().getButton (0).getX() + window.getConnectPanel().getX(), 76);

    // Children back to front, the preset bar above the shape strip.
    const auto& children = window.getChildren();
    EXPECT_EQ (children.getFirst(), &window.getBackground());
    EXPECT_EQ (window.getIndexOfChildComponent (presetBar), window.getIndexOfChildComponent (&window.getShapeStrip()) + 1);
    EXPECT_EQ (children.getLast(), &window.getCloseButton());
}

TEST_F (StepSeqWindow, BindsToTheUnitTreeWithItsDefaultsAndFollowsStoredSettings)
{
    // Written before binding: prepareParams must keep these values and create just the missing
    // ones. q3 joins step 4 to step 3, and t1 is the shape of step 11.
    tree.setProperty ("M_E0_q3", 1, nullptr);
    tree.setProperty ("M_E0_t1", 4.0, nullptr);
    tree.setProperty ("M_E0_c0", 1, nullptr);
    tree.setProperty ("M_E0_f0", 0.3, nullptr);
    window.prepareParams (tree, attacher);

    EXPECT_EQ (window.getHead(), "M_E0_");
    for (auto [suffix, value] : { std::pair<const char*, double> { "l0", 0.0 }, { "m5", 0.0 }, { "d0", 0.0 }, { "e0", 15.0 },
                                  { "g0", 1.0 }, { "s0", 0.0 }, { "t5", 0.0 } })
        EXPECT_EQ ((double) property (suffix), value) << suffix;
    for (const char* suffix : { "q0", "r4", "w0" })
        EXPECT_EQ ((int) property (suffix), 0) << suffix;
    EXPECT_FALSE (undo.canUndo()); // creating what was missing is no edit

    auto& steps = window.getMultiSlider();
    EXPECT_EQ ((int) steps.getStep (0).getProperties()["biflag"], 1);
    EXPECT_NEAR ((double) steps.getStep (9).getProperties()["gate"], 0.3, 1e-6);
    EXPECT_EQ ((double) steps.getStep (3).getProperties()["numconnect"], 1.0);
    EXPECT_FALSE (steps.getStep (4).isVisible());
    EXPECT_FALSE (window.getShapeStrip().getSelector (4).isVisible());
    EXPECT_TRUE (window.getShapeStrip().getSelector (3).isVisible());
    EXPECT_EQ ((int) steps.getStep (11).getProperties()["shape"], 4);
    EXPECT_EQ (window.getShapeStrip().getSelector (11).getLitButton(), 4);
    EXPECT_EQ (window.getRangeSlider().getMaxValue(), 15.0);
}

TEST_F (StepSeqWindow, ConnectTogglesMergeStepsAndUndoSplitsThemAgain)
{
    window.prepareParams (tree, attacher);
    auto& steps = window.getMultiSlider();
    const auto narrow = steps.getStep (6).getWidth();

    // Step 6 takes over the column of step 7, so its width doubles and both the bar and the shape
    // selector of step 7 are hidden.
    window.getConnectPanel().getButton (6).setToggleState (true, juce::sendNotificationSync);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ ((int) property ("q6"), 1);
    EXPECT_EQ (steps.getStep (6).getWidth(), 2 * narrow);
    EXPECT_FALSE (steps.getStep (7).isVisible());
    EXPECT_FALSE (window.getShapeStrip().getSelector (7).isVisible());

    // Undo changes the tree alone; the split has to follow from that property change.
    ASSERT_TRUE (undo.undo());
    qoguitest::deliverPendingMessages();
    EXPECT_EQ ((int) property ("q6"), 0);
    EXPECT_EQ (steps.getStep (6).getWidth(), narrow);
    EXPECT_TRUE (steps.getStep (7).isVisible());
    EXPECT_TRUE (window.getShapeStrip().getSelector (7).isVisible());
}

TEST (StepConnectButtonPanel, OutsideAWindowAToggleOnlyChangesItself)
{
    StepConnectButtonPanel row;
    row.setBounds (0, 0, 162, 20);
    // The inner 160 pixels hold 16 columns of 10, and toggle 0 stands over step 1, at 1 + 10 = 11.
    EXPECT_EQ (row.getButton (0).getBounds(), R (11, 1, 10, 18));
    EXPECT_EQ (row.getButton (0).getTooltip(), "Connects this slider to the previous one");
    EXPECT_EQ (row.getButton (0).getProperties()["outlinecolor"].toString(), "ff444444");
    row.getButton (2).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (row.getStates()[2], true);
}

TEST_F (StepSeqWindow, GateAndOutputReachTheBarsOnceTheirShortDelayRuns)
{
    window.prepareParams (tree, attacher);
    auto& steps = window.getMultiSlider();

    tree.setProperty ("M_E0_f0", 0.25, nullptr);
    tree.setProperty ("M_E0_g0", 0.6, nullptr);
    qoguitest::deliverPendingMessages();
    // Delivering messages may already have let the timer fire, so a gate that has reached the bar
    // is accepted in place of a running timer. The direct callbacks lead to the same state either
    // way.
    ASSERT_TRUE (window.isTimerRunning (StepSeq_AdvancedPanel::gateTimer) || (double) steps.getStep (0).getProperties()["gate"] == 0.25);
    window.timerCallback (StepSeq_AdvancedPanel::gateTimer);
    window.timerCallback (StepSeq_AdvancedPanel::outputTimer);
    EXPECT_FALSE (window.isTimerRunning (StepSeq_AdvancedPanel::gateTimer));
    EXPECT_FALSE (window.isTimerRunning (StepSeq_AdvancedPanel::outputTimer));
    for (int k : { 0, 15 })
    {
        EXPECT_NEAR ((double) steps.getStep (k).getProperties()["gate"], 0.25, 1e-6);
        EXPECT_NEAR ((double) steps.getStep (k).getProperties()["output"], 0.6, 1e-6);
    }

    // The bipolar flag follows at once.
    tree.setProperty ("M_E0_c0", 1, nullptr);
    qoguitest::deliverPendingMessages();
    EXPECT_EQ ((int) steps.getStep (7).getProperties()["biflag"], 1);
}

TEST_F (StepSeqWindow, RangeEndsAreStoredWithoutUndoAndKeepTwoSteps)
{
    window.prepareParams (tree, attacher);
    auto& range = window.getRangeSlider();
    range.setMinValue (5.0, juce::sendNotificationSync);
    // Asking for 5 at both ends gives 6 for the upper one, because the two steps are counted with
    // both ends included.
    range.setMaxValue (5.0, juce::sendNotificationSync);
    EXPECT_EQ ((double) property ("d0"), 5.0);
    EXPECT_EQ ((double) property ("e0"), 6.0);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (StepSeqWindow, PresetHoldsEveryUnitPropertyAndItsName)
{
    window.prepareParams (tree, attacher);
    tree.setProperty ("M_E0_l3", 0.75, nullptr);
    const auto xml = window.getXmlStateForSaveingPreset ("Walk");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");
    // Attribute names are the property names without the M_E0_ head, so they do not name the unit
    // the preset came from.
    for (const char* key : { "l0", "l9", "m0", "m5", "c0", "d0", "e0", "q0", "r4", "s0", "t5", "w0" })
        EXPECT_TRUE (xml->hasAttribute (key)) << key;
    EXPECT_EQ (xml->getDoubleAttribute ("l3"), 0.75);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Walk");
    EXPECT_EQ (StepSeq_AdvancedPanel::presetExtension, ".mstpsq");
}

TEST (StepSeqWindowClose, CloseClearsTheOpenFlagAndTheMainPanelDropsTheWindowAtOnce)
{
    qoguitest::OpenEditor open;
    auto& panel = *open.editor->getMainPanel();
    qoguitest::UnitTreeBinding binding;
    binding.tree.setProperty ("M_E1_w0", 1, nullptr);

    auto window = std::make_unique<StepSeq_AdvancedPanel> (25, open.processor.modDataHandler);
    window->prepareParams (binding.tree, binding.attacher);
    // The main panel takes ownership of the window next. A SafePointer turns null when the window
    // is deleted, which is what the checks after the click rely on.
    juce::Component::SafePointer<StepSeq_AdvancedPanel> shown (window.get());
    panel.openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::move (window));
    ASSERT_EQ (panel.getEditorWindow (Plugin_MainPanel::stepSeqWindow), shown.getComponent());
    const auto windowView = panel.getBgLayer (5).getPath().getBounds();

    // triggerClick works by message, so the window closes when the queue runs.
    shown->getCloseButton().triggerClick();
    qoguitest::deliverPendingMessages();
    EXPECT_EQ (shown.getComponent(), nullptr);
    EXPECT_EQ (panel.getEditorWindow (Plugin_MainPanel::stepSeqWindow), nullptr);
    EXPECT_EQ ((int) binding.tree["M_E1_w0"], 0);
    EXPECT_NE (panel.getBgLayer (5).getPath().getBounds(), windowView); // the normal view's plates again
}

// The window is a local object here, so closing must not delete it; there is no main panel to drop
// it, and clearing w0 is the visible effect.
TEST (StepSeqWindowClose, CloseOutsideAMainPanelOnlyClearsTheFlag)
{
    ModDataHandler modData;
    qoguitest::UnitTreeBinding binding;
    binding.tree.setProperty ("M_E3_w0", 1, nullptr);
    StepSeq_AdvancedPanel window (27, modData);
    window.prepareParams (binding.tree, binding.attacher);
    window.getCloseButton().triggerClick();
    qoguitest::deliverPendingMessages();
    EXPECT_EQ ((int) binding.tree["M_E3_w0"], 0);
}

TEST_F (StepSeqWindow, ChosenStepShapeReachesItsBar)
{
    window.prepareParams (tree, attacher);
    window.getShapeStrip().getSelector (12).getButton (5).triggerClick();
    qoguitest::deliverPendingMessages();
    EXPECT_EQ ((double) property ("t2"), 5.0);
    EXPECT_EQ ((int) window.getMultiSlider().getStep (12).getProperties()["shape"], 5);
    // The neighbour is checked to show that the choice went to step 12 alone.
    EXPECT_EQ ((int) window.getMultiSlider().getStep (11).getProperties()["shape"], 0);
}
