/*
 * Covers the step sequencer unit: its defaults, texts, layout, editor window, dice, undo, timers
 * and presets. Units 24 to 27 use the prefixes M_E0_ to M_E3_. The tree holds the state, and the
 * bars show a copy of it in the properties of each step, refreshed by direct calls or by timers.
 * Tests therefore change a control or the tree, run the timers that are due, and then compare the
 * bars with the tree. The unit, its window and the other units' Open buttons share one window area
 * in the main panel, so opening one window closes another.
 */
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Mod_ShaperPanel.h"
#include "gui/mod/Mod_StepSeqPanel.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

using qoguitest::ModRack;
using qoguitest::RecalledModRack;

namespace
{
// The unit must exist and be a step sequencer, because the cast pointer is returned as a
// reference.
Mod_StepSeqPanel& stepsIn (ModRack& rack, int modId)
{
    auto* panel = dynamic_cast<Mod_StepSeqPanel*> (rack.content.findUnit (modId));
    EXPECT_NE (panel, nullptr) << modId;
    return *panel;
}

// Null when no step window is open, which the tests use to check that it has closed. Fetch it anew
// after each open or close, as the old pointer does not survive.
StepSeq_AdvancedPanel* stepWindow (ModRack& rack)
{
    return dynamic_cast<StepSeq_AdvancedPanel*> (rack.open.editor->getMainPanel()->getEditorWindow (Plugin_MainPanel::stepSeqWindow));
}

// The modifiers go in first, since onClick acts on what clicked() recorded. Both run at once,
// without the message loop.
void clickDice (RndButton& dice, juce::ModifierKeys mods)
{
    dice.clicked (mods);
    dice.onClick();
}

/** The 47 step properties: 16 values, 16 shapes, 15 ties. */
std::vector<juce::String> stepNames (const juce::String& head)
{
    // Each letter covers ten steps, then the next one takes over: step 13 has value m3, shape t3
    // and tie r3. The names come in threes, so step k starts at 3k and names[3k + 1] is its shape.
    // Step 15 has no following step and so no tie, which makes 16 + 16 + 15 = 47.
    std::vector<juce::String> names;
    for (int i = 0; i < 16; ++i)
    {
        names.push_back (head + (i < 10 ? "l" + juce::String (i) : "m" + juce::String (i - 10)));
        names.push_back (head + (i < 10 ? "s" + juce::String (i) : "t" + juce::String (i - 10)));
        if (i < 15)
            names.push_back (head + (i < 10 ? "q" + juce::String (i) : "r" + juce::String (i - 10)));
    }
    return names;
}
} // namespace

TEST (StepSeqPanel, BindingCreatesTheSettingsButNoShapesOrTies)
{
    RecalledModRack rack;
    rack.content.createModUnitPanel (25, -1, false);
    auto& panel = stepsIn (rack, 25);
    auto tree = panel.unitTree;

    // The fallback of -1 tells a missing property from one that is 0, so the zeros in this list
    // must really have been written.
    for (const auto& [suffix, value] : { std::pair { "a0", 1.0 }, { "c0", 0.0 }, { "d0", 0.0 }, { "e0", 15.0 }, { "f0", 1.0 },
                                         { "g0", 1.0 }, { "n0", 0.0 }, { "o0", 0.0 }, { "p0", 0.0 }, { "h0", 1.0 }, { "i0", 0.0 },
                                         { "j0", 11.0 }, { "k0", 0.5 }, { "l0", 0.0 }, { "m5", 0.0 }, { "w0", 0.0 }, { "z0", 0.0 },
                                         { "z1", 0.0 }, { "f4", 0.0 }, { "n2", 0.0 }, { "k4", 0.0 } })
        EXPECT_EQ ((double) tree.getProperty (juce::String ("M_E1_") + suffix, -1), value) << suffix;
    // Shapes (s0, t5) and ties (q0, r4) stay absent until something writes them.
    for (auto suffix : { "s0", "t5", "q0", "r4", "j1", "j4", "n3", "n4", "o3", "o4", "p3", "p4", "b0" })
        EXPECT_FALSE (tree.hasProperty (juce::String ("M_E1_") + suffix)) << suffix;

    EXPECT_EQ (panel.ddItem.identifier, "STPSQ2");
    EXPECT_EQ (panel.titleLabel.getText(), "STPSQ2");
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 1.38f);
    // The width factor follows the button's state directly, so a silent toggle is enough.
    panel.showButton.setToggleState (true, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 1.82412f);

    // A unit preset keeps the assignments, the window and view state, and the power.
    tree.setProperty ("M_E1_f1", 3, nullptr);
    panel.loadUnitStateFromVt (juce::ValueTree::fromXml (
        "<Preset f1=\"7\" f0=\"0.5\" w0=\"1\" z0=\"1\" z1=\"0\" a0=\"0\" l3=\"0.75\" d0=\"4\" presetname=\"p\"/>"));
    EXPECT_EQ ((int) tree["M_E1_f1"], 3);
    EXPECT_EQ ((double) tree["M_E1_f0"], 0.5);
    EXPECT_EQ ((double) tree["M_E1_l3"], 0.75);
    EXPECT_EQ ((double) tree["M_E1_d0"], 4.0);
    EXPECT_EQ ((double) tree["M_E1_w0"], 0.0);
    EXPECT_EQ ((double) tree["M_E1_z0"], 0.0);
    EXPECT_EQ ((double) tree["M_E1_a0"], 1.0);
}

TEST (StepSeqPanel, ValueTexts)
{
    RecalledModRack rack;
    rack.add ({ 24 });
    auto& panel = stepsIn (rack, 24);
    auto& gate = panel.valueBoxes.gateKnob.valueSlider;
    auto& output = panel.valueBoxes.outputKnob.valueSlider;
    auto& shuffle = panel.expansion.shuffleKnob.valueSlider;
    auto& jitter = panel.expansion.jitterKnob.valueSlider;
    auto& smooth = panel.expansion.smoothKnob.valueSlider;

    // Gate cuts off the fraction: 0.57 * 100 is just below 57 in binary and reads "56", and 0.29
    // reads "28" likewise. Shuffle rounds instead: -50.5 gives "-51%", where cutting off would
    // give -50. Zero jitter has no percent sign.
    const std::tuple<juce::Slider*, double, const char*> rows[] {
        { &gate, 0.375, "37" },    { &gate, 0.57, "56" },      { &gate, 0.29, "28" }, { &output, 1.0, "100" },
        { &shuffle, -0.5, "-50%" }, { &shuffle, -0.505, "-51%" }, { &shuffle, 1.0, "100%" }, { &smooth, 0.2, "20%" },
        { &jitter, 0.0, "0" },
    };
    for (const auto& [slider, value, text] : rows)
        EXPECT_EQ (slider->getTextFromValue (value), text) << value;
    // Shuffle can be negative, as in the rows above, and its slider carries the flag for a
    // two-sided value.
    EXPECT_EQ ((int) shuffle.getProperties()["biflag"], 1);
    EXPECT_EQ (panel.expansion.shuffleKnob.numSlots, 1);
    EXPECT_EQ (panel.valueBoxes.gateKnob.numSlots, 2);
}

TEST (StepSeqPanel, LayoutOfTheBoxesTheStripAndTheUnit)
{
    ModDataHandler data;
    Mod_StepSeqNumboxPanel boxes;
    // Two columns 91 wide with 7 between them: 7 + 91 + 7 = 105. The caption ends at 2 + 15 = 17,
    // and the knob starts one pixel below it.
    boxes.setSize (200, 60);
    EXPECT_EQ (boxes.captions[0].getBounds(), juce::Rectangle<int> (7, 2, 91, 15));
    EXPECT_EQ (boxes.gateKnob.getBounds(), juce::Rectangle<int> (7, 18, 91, 41));
    EXPECT_EQ (boxes.captions[1].getBounds(), juce::Rectangle<int> (105, 2, 91, 15));
    EXPECT_EQ (boxes.outputKnob.getBounds(), juce::Rectangle<int> (105, 18, 91, 41));

    Mod_StepSeqExpansionPanel strip;
    strip.setSize (120, 200);
    // The three knobs repeat every 59 pixels: 37, 96, 155. The first caption ends at 36, again one
    // pixel above its knob.
    const juce::Rectangle<int> knobs[] { { 4, 37, 115, 28 }, { 4, 96, 115, 28 }, { 4, 155, 115, 28 } };
    EXPECT_EQ (strip.captions[0].getBounds(), juce::Rectangle<int> (4, 16, 115, 20));
    EXPECT_EQ (strip.shuffleKnob.getBounds(), knobs[0]);
    EXPECT_EQ (strip.jitterKnob.getBounds(), knobs[1]);
    EXPECT_EQ (strip.smoothKnob.getBounds(), knobs[2]);

    // Width and height are those of the content and not of the panel. The bounds are relative to
    // the content's top left corner.
    struct Row
    {
        int width, height;
        bool shown;
        std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> bounds;
    };
    Mod_StepSeqPanel panel (24, data);
    // In the narrow row the button column ends at 121 + 27 = 148, 2 short of the width. In the
    // wide row the expansion takes 147 to 198, so the other parts move into what is left on its
    // left.
    const Row rows[] {
        { 150, 120, false,
          { { &panel.rangeSlider, { 4, 3, 116, 10 } }, { &panel.multiSlider, { 5, 16, 114, 49 } }, { &panel.openButton, { 121, 5, 27, 13 } },
            { &panel.diceButton, { 121, 20, 27, 13 } }, { &panel.biButton, { 125, 36, 19, 11 } }, { &panel.showButton, { 121, 50, 27, 13 } },
            { &panel.rateCtrl, { 9, 70, 51, 48 } }, { &panel.valueBoxes, { 65, 70, 81, 48 } } } },
        { 200, 100, true,
          { { &panel.expansion, { 147, 3, 51, 95 } }, { &panel.rangeSlider, { 3, 3, 116, 8 } }, { &panel.multiSlider, { 4, 13, 114, 41 } },
            { &panel.openButton, { 120, 4, 23, 11 } }, { &panel.showButton, { 120, 43, 23, 11 } }, { &panel.rateCtrl, { 9, 58, 49, 40 } },
            { &panel.valueBoxes, { 62, 58, 79, 40 } } } },
    };
    for (const auto& row : rows)
    {
        panel.showButton.setToggleState (row.shown, juce::dontSendNotification);
        // The toggle was silent and a component is laid out again on a change of size, so
        // shrinking it first makes sure the next size counts as one. It also clears the content
        // width of the previous row.
        panel.setSize (1, 1);
        for (int w = row.width; w < row.width + 40 && panel.contentBounds.getWidth() != row.width; ++w)
            panel.setSize (w, row.height);
        ASSERT_EQ (panel.contentBounds.getWidth(), row.width);
        ASSERT_EQ (panel.contentBounds.getHeight(), row.height);
        const auto origin = panel.contentBounds.getPosition();
        for (const auto& [component, expected] : row.bounds)
            EXPECT_EQ (component->getBounds(), expected + origin) << row.width << " " << expected.toString();
    }
}

TEST (StepSeqPanel, InitializeClosesTheWindowAndClearsTheSteps)
{
    RecalledModRack rack;
    rack.add ({ 24 });
    auto& panel = stepsIn (rack, 24);
    panel.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    ASSERT_NE (stepWindow (rack), nullptr);
    auto tree = panel.unitTree;
    // Written without the undo manager, so the single undo at the end can take back nothing but
    // the initialisation.
    for (const auto& name : stepNames ("M_E0_"))
        tree.setProperty (name, 1, nullptr);

    // Starts a fresh transaction, which keeps the earlier opening of the window out of that undo.
    rack.undo.beginNewTransaction();
    panel.initialize();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (stepWindow (rack), nullptr);
    EXPECT_TRUE (rack.open.editor->getMainPanel()->getFilterSection()->getFilterSectionComponent().isVisible());
    for (const auto& name : stepNames ("M_E0_"))
        EXPECT_EQ ((double) tree[name], 0.0) << name;
    // r5 would be a tie on step 15, which has none, so clearing must not create it.
    EXPECT_FALSE (tree.hasProperty ("M_E0_r5"));
    EXPECT_TRUE (panel.multiSlider.isVisible());

    // l4 is back at the 1 written above, so clearing the steps went through the undo manager.
    rack.undo.undo();
    EXPECT_EQ ((double) tree["M_E0_l4"], 1.0);
}

TEST (StepSeqPanel, OneStepWindowAtATimeAndOpenOffClosesOnlyItsOwn)
{
    RecalledModRack rack;
    rack.add ({ 24, 25, 28 });
    auto& one = stepsIn (rack, 24);
    auto& two = stepsIn (rack, 25);
    auto& shaper = *dynamic_cast<Mod_ShaperPanel*> (rack.content.findUnit (28));
    auto& main = *rack.open.editor->getMainPanel();

    // The shaper's window is opened first, so that there is one of another kind to be closed.
    shaper.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    ASSERT_NE (main.getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);

    // Opening a step window closes the shaper's.
    one.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (main.getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    EXPECT_FALSE (shaper.openButton.getToggleState());
    ASSERT_NE (stepWindow (rack), nullptr);
    EXPECT_EQ (stepWindow (rack)->modId, 24);
    EXPECT_FALSE (one.multiSlider.isVisible());
    EXPECT_FALSE (one.diceButton.isVisible());

    // The second unit's Open takes the window over and switches the first's toggle off.
    two.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    ASSERT_NE (stepWindow (rack), nullptr);
    EXPECT_EQ (stepWindow (rack)->modId, 25);
    // The tree and the button both have to follow. The first unit also gets its bars back, since
    // they are hidden while its own window is open.
    EXPECT_EQ ((int) one.unitTree["M_E0_w0"], 0);
    EXPECT_FALSE (one.openButton.getToggleState());
    EXPECT_TRUE (one.multiSlider.isVisible());

    // Shapes and ties edited in the window reach the bars when it closes.
    auto* window = stepWindow (rack);
    const auto children = window->getChildren();
    // The preset bar is found by its type, so its place among the window's children does not
    // matter.
    const auto bar = std::find_if (children.begin(), children.end(), [] (auto* c) { return dynamic_cast<ShaperEditCtrlPanel*> (c) != nullptr; });
    ASSERT_NE (bar, children.end());
    EXPECT_EQ (dynamic_cast<ShaperEditCtrlPanel*> (*bar)->presetExtension, ".mstpsq");
    EXPECT_EQ (dynamic_cast<ShaperEditCtrlPanel*> (*bar)->modId, 25);
    // These are s3, the shape of step 3, and q2, the tie on step 2. They appear below as "shape" 4
    // and "numconnect" 1 in the bars.
    two.unitTree.setProperty ("M_E1_s3", 4, nullptr);
    two.unitTree.setProperty ("M_E1_q2", 1, nullptr);
    window->getCloseButton().triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (stepWindow (rack), nullptr);
    EXPECT_FALSE (two.openButton.getToggleState());
    EXPECT_EQ ((int) two.multiSlider.getStep (3).getProperties()["shape"], 4);
    EXPECT_EQ ((int) two.multiSlider.getStep (2).getProperties()["numconnect"], 1);

    // A unit whose Open is off leaves the other unit's window alone.
    two.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    // The first unit's Open is already off. Calling its handler directly must not close the window
    // that now belongs to unit 25, and must leave that unit's button on.
    one.unitTree.setProperty ("M_E0_w0", 0, nullptr);
    one.advButtonClicked();
    ASSERT_NE (stepWindow (rack), nullptr);
    EXPECT_TRUE (two.openButton.getToggleState());
    two.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (stepWindow (rack), nullptr);
    EXPECT_TRUE (main.getFilterSection()->getFilterSectionComponent().isVisible());
}

// The dice writes all 47 step properties. A plain click randomises them, a right click sets them
// to 0, and one undo takes the clearing back.
TEST (StepSeqPanel, DiceRandomisesOrClearsAsOneUndoStep)
{
    RecalledModRack rack;
    rack.add ({ 26 });
    auto& panel = stepsIn (rack, 26);
    const auto names = stepNames ("M_E2_");

    clickDice (panel.diceButton, {});
    double sum = 0.0;
    for (const auto& name : names)
        sum += (double) panel.unitTree[name];
    EXPECT_GT (sum, 0.0);
    // A copy of the random shapes as the bars show them, to compare with after the undo.
    std::array<int, 16> shapes {};
    for (int k = 0; k < 16; ++k)
        shapes[(size_t) k] = (int) panel.multiSlider.getStep (k).getProperties()["shape"];
    // 5 * 3 + 1 is the position of step 5's shape, s5. The value may be stored as text, so it is
    // read through a string.
    EXPECT_EQ (shapes[5], panel.unitTree[names[5 * 3 + 1]].toString().getIntValue());

    clickDice (panel.diceButton, juce::ModifierKeys::rightButtonModifier);
    for (const auto& name : names)
        EXPECT_EQ ((double) panel.unitTree[name], 0.0) << name;
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ ((int) panel.multiSlider.getStep (k).getProperties()["shape"], 0);

    // The undo restores the tree. undoRedoTrigged then makes the bars read the shapes again.
    rack.undo.undo();
    EXPECT_EQ ((int) panel.unitTree[names[5 * 3 + 1]], shapes[5]);
    panel.undoRedoTrigged();
    EXPECT_EQ ((int) panel.multiSlider.getStep (5).getProperties()["shape"], shapes[5]);
}

TEST (StepSeqPanel, PowerGateAndBi)
{
    RecalledModRack rack;
    rack.add ({ 27 });
    auto& panel = stepsIn (rack, 27);
    qoguitest::runTimersDueWithin (Mod_StepSeqPanel::bindFollowMs + 20); // the bars take Gate and Output once bound

    panel.powerButton.triggerClick();
    qoguitest::runTimersDueWithin (20);
    for (auto* c : std::initializer_list<juce::Component*> { &panel.multiSlider, &panel.valueBoxes, &panel.expansion, &panel.rangeSlider,
                                                             &panel.rateCtrl, &panel.openButton, &panel.showButton, &panel.biButton })
        EXPECT_FALSE (c->isEnabled());
    // The dice stays usable with the power off.
    EXPECT_TRUE (panel.diceButton.isEnabled());

    // A Gate change reaches the bars through timer 1; Shuffle starts no timer.
    panel.expansion.shuffleKnob.valueSlider.setValue (0.3);
    qoguitest::deliverPendingMessages();
    EXPECT_FALSE (panel.isTimerRunning (Mod_StepSeqPanel::gateTimer));
    panel.valueBoxes.gateKnob.valueSlider.setValue (0.25);
    // The slider reports its change later, so this waits for the timer to start. Running it is
    // what carries 0.25 to the bars.
    EXPECT_TRUE (qoguitest::waitUntil ([&] { return panel.isTimerRunning (Mod_StepSeqPanel::gateTimer); }));
    EXPECT_FALSE (panel.isTimerRunning (Mod_StepSeqPanel::outputTimer));
    qoguitest::runTimersDueWithin (40);
    EXPECT_EQ ((float) panel.multiSlider.getStep (0).getProperties()["gate"], 0.25f);

    // The change is made in the tree and not on the button, so the bars have to follow the
    // property itself.
    panel.unitTree.setProperty ("M_E3_c0", 1, &rack.undo);
    qoguitest::runTimersDueWithin (20);
    EXPECT_EQ ((int) panel.multiSlider.getStep (0).getProperties()["biflag"], 1);

    // The range is no undo step.
    rack.undo.beginNewTransaction();
    const auto before = rack.undo.getNumActionsInCurrentTransaction();
    panel.rangeSlider.setMinValue (3.0);
    EXPECT_EQ ((double) panel.unitTree["M_E3_d0"], 3.0);
    EXPECT_EQ (rack.undo.getNumActionsInCurrentTransaction(), before);
}

TEST (StepSeqPanel, ShowWidensTheUnitInTheRackAndPresetsReachTheBars)
{
    RecalledModRack rack;
    rack.add ({ 24 });
    auto& panel = stepsIn (rack, 24);
    EXPECT_EQ (panel.background.getFill().colour, juce::Colour (0xff1f1f1f));

    const auto narrow = panel.getWidth();
    panel.showButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ ((int) panel.unitTree["M_E0_z1"], 1);
    // The ratio should be about 1.322. Widths are whole pixels, so it is not met exactly.
    EXPECT_NEAR ((double) panel.getWidth() / narrow, 1.82412 / 1.38, 0.02);
    EXPECT_TRUE (panel.expansion.getWidth() > 0 && panel.expansion.getRight() <= panel.getWidth());
    EXPECT_EQ (panel.background.getFill().colour, juce::Colour (0xff121212));

    // A unit preset loaded from the menu shows its shapes and ties in the bars 200 ms later; a
    // shape above 6 is drawn as 6.
    panel.initialize();
    panel.loadUnitStateFromVt (juce::ValueTree::fromXml ("<Preset s2=\"5\" q0=\"1\" t3=\"9\" presetname=\"p\"/>"));
    // Loading alone fills the tree; this call starts the delayed refresh of the bars. After 100 ms
    // they still show 0, and 200 ms later the new values are in.
    panel.localPresetIsChanged();
    qoguitest::runTimersDueWithin (100);
    EXPECT_EQ ((int) panel.multiSlider.getStep (2).getProperties()["shape"], 0);
    qoguitest::runTimersDueWithin (200);
    EXPECT_EQ ((int) panel.multiSlider.getStep (2).getProperties()["shape"], 5);
    EXPECT_EQ ((int) panel.multiSlider.getStep (0).getProperties()["numconnect"], 1);
    // t3 belongs to step 13, because t starts at step 10. Its 9 is limited to 6.
    EXPECT_EQ ((int) panel.multiSlider.getStep (13).getProperties()["shape"], 6);
}

TEST (StepSeqPanel, ASavedOpenWindowReopensAfterTheStartUpDelay)
{
    ModRack rack;
    juce::ValueTree unit ("M_E3_");
    // w0 is the saved open state. It has to be in the tree before setText recalls the rack.
    unit.setProperty ("M_E3_w0", 1, nullptr);
    rack.modTree.appendChild (unit, nullptr);
    rack.setText ("MOD:280");

    ASSERT_TRUE (qoguitest::waitUntil ([&] { return rack.content.findUnit (27) != nullptr; }));
    // The unit exists but its start-up delay has not run, so no window may be open yet.
    EXPECT_EQ (stepWindow (rack), nullptr);
    qoguitest::runTimersDueWithin (Mod_StepSeqPanel::startUpDelayMs);
    ASSERT_NE (stepWindow (rack), nullptr);
    EXPECT_EQ (stepWindow (rack)->modId, 27);
    // Reopening hides the unit's own bars, just as a click on Open does.
    EXPECT_FALSE (stepsIn (rack, 27).multiSlider.isVisible());
}
