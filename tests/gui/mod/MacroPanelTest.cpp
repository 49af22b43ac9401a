/*
 * Drives a macro panel and its units from three sides (button clicks and mouse handlers, property
 * writes on the unit tree, host parameter changes) and checks that the other sides follow. Count,
 * mode and name live in unitTree, while the knob and button values are read back as host
 * parameters; both are keyed by a head such as M_H0_. Much of the panel follows a change through
 * messages and timers, so a test has to run those between its change and its checks.
 */
#include "gui/GuiFakes.h"
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Mod_MacroPanel.h"

#include <gtest/gtest.h>


namespace
{
// Unit id 40 gives the panel for macros 1 to 4 and 41 the one for 5 to 8. hostValue needs the id
// of an existing parameter, because JUCE returns a null pointer for an unknown one and the load
// would dereference it.
struct MacroRack : qoguitest::OneUnitRack<Mod_MacroPanel>
{
    explicit MacroRack (int modId = 40) : OneUnitRack (modId) {}

    float hostValue (const juce::String& id) const { return open.processor.apvts.getRawParameterValue (id)->load(); }
};

const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);

// Calls the handler directly, so no hit test, enabled check or message queue stands between the
// press and its effect.
void press (juce::Component& c) { c.mouseDown (qoguitest::mouseEvent (c, left)); }
void release (juce::Component& c) { c.mouseUp (qoguitest::mouseEvent (c, {})); }
} // namespace

TEST (MacroUnitPanel, LaysItsChildrenOutInA140By260Macro)
{
    MacroUnitPanel unit;
    unit.setSize (140, 260);

    // Bounds are relative to the parent, so the two mode buttons are measured inside modeSelector:
    // 3 + 61 + 61 + 3 fills its 128 px. The knob and the button overlap, which works because the
    // mode shows one of them at a time.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] {
        { &unit.powerButton, { 9, 9, 35, 36 } },      { &unit.bipolarButton, { 52, 9, 35, 36 } },
        { &unit.dragItem, { 95, 9, 35, 36 } },        { &unit.macroKnob, { 10, 71, 120, 89 } },
        { &unit.macroButton, { 6, 67, 84, 97 } },     { &unit.buttonModSlot1, { 95, 71, 31, 44 } },
        { &unit.buttonModSlot2, { 95, 115, 31, 45 } }, { &unit.nameLabel, { 12, 178, 116, 28 } },
        { &unit.modeSelector, { 6, 222, 128, 29 } },  { &unit.modeSelector.getButton (0), { 3, 1, 61, 27 } },
        { &unit.modeSelector.getButton (1), { 64, 1, 61, 27 } },
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << bounds.toString();
}

TEST (MacroPanel, ANewPanelShowsOneMacroInKnobModeWithItsDefaults)
{
    MacroRack rack;
    ASSERT_NE (rack.panel, nullptr);
    auto& p = *rack.panel;
    const auto& unit = p.macroUnits[0];

    EXPECT_EQ (p.titleLabel.getText(), "MCR1-4");
    EXPECT_EQ (p.unitTree.getType().toString(), "M_H0_");
    EXPECT_EQ (p.sideWidgetBgColor, juce::Colour (0xff7d4014));
    EXPECT_FALSE (p.hasPresetMenu);
    EXPECT_FALSE (p.powerButton.isVisible());
    EXPECT_FALSE (p.ddItem.isVisible());

    EXPECT_TRUE (unit.isVisible());
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE (p.macroUnits[(size_t) k].isVisible());
    // The stored count is the number of shown macros minus one, so a new panel stands at 0: there
    // is room to add but nothing to delete.
    EXPECT_TRUE (p.addButton->isVisible());
    EXPECT_FALSE (p.deleteButton->isVisible());

    EXPECT_EQ (unit.nameLabel.getText(), "Macro");
    EXPECT_TRUE (unit.macroKnob.isVisible());
    EXPECT_FALSE (unit.macroButton.isVisible());
    EXPECT_EQ (unit.modeSelector.currentIndex, 0);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_e0"), 0.5f);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_f0"), 0.0f);
    EXPECT_FALSE (unit.macroButton.momentary);
    EXPECT_EQ ((int) p.unitTree["M_H0_i0"], 0);
    EXPECT_EQ (unit.dragItem.identifier, "MACRO1");
    EXPECT_EQ (p.macroUnits[3].dragItem.identifier, "MACRO4");
    EXPECT_EQ (unit.macroButton.getButtonText(), "1");
}

TEST (MacroPanel, TheSecondPanelHoldsMacrosFiveToEight)
{
    MacroRack rack (41);
    ASSERT_NE (rack.panel, nullptr);
    EXPECT_EQ (rack.panel->titleLabel.getText(), "MCR5-8");
    EXPECT_EQ (rack.panel->prmHead, "M_H4_");
    EXPECT_EQ (rack.panel->unitTree.getType().toString(), "M_H4_");
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (rack.panel->macroHeads[(size_t) k], "M_H" + juce::String (4 + k) + "_");
        EXPECT_EQ (rack.panel->macroUnits[(size_t) k].dragItem.identifier, "MACRO" + juce::String (5 + k));
    }
}

TEST (MacroPanel, PlusAndMinusChangeTheCountWidthAndShownMacrosWithUndo)
{
    MacroRack rack;
    auto& p = *rack.panel;
    // Indexed by the stored count M_H0_y0: entry 0 is the width factor for one macro, entry 3 for
    // four.
    const float factors[] { 0.7135678f, 1.2211055f, 1.723618f, 2.2261307f };

    for (int n = 1; n < 4; ++n)
    {
        rack.undo.beginNewTransaction();
        // triggerClick posts a message instead of clicking at once, so the count is still the old
        // one until the timers and messages have run.
        p.addButton->triggerClick();
        qoguitest::runTimersDueWithin (30);
        EXPECT_EQ ((int) p.unitTree["M_H0_y0"], n);
        EXPECT_FLOAT_EQ (p.getWidthFactor(), factors[n]);
        EXPECT_GT (p.getWidth(), p.macroUnits[0].getWidth() * (n + 1));
        EXPECT_TRUE (p.macroUnits[(size_t) n].isVisible());
    }
    EXPECT_FALSE (p.addButton->isVisible());

    // Passing no undo manager keeps this jump from 3 to 1 out of the history. The later undo
    // therefore reverts the delete click alone and brings back 1, not 3.
    p.unitTree.setProperty ("M_H0_y0", 1, nullptr);
    qoguitest::runTimersDueWithin (30);
    rack.undo.beginNewTransaction();
    p.deleteButton->triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_FALSE (p.macroUnits[1].isVisible());
    EXPECT_FLOAT_EQ (p.getWidthFactor(), factors[0]);

    rack.undo.undo();
    qoguitest::runTimersDueWithin (30);
    EXPECT_TRUE (p.macroUnits[1].isVisible());
    EXPECT_FLOAT_EQ (p.getWidthFactor(), factors[1]);

    // JUCE's bound slider holds a foreign count to its range and writes the held value back.
    p.unitTree.setProperty ("M_H0_y0", 7, nullptr);
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ ((int) p.unitTree["M_H0_y0"], 3);
    EXPECT_FLOAT_EQ (p.getWidthFactor(), factors[3]);
}

TEST (MacroPanel, TwoMacrosIn400By300ContentStandAt11And191)
{
    MacroRack rack;
    auto& p = *rack.panel;
    p.unitTree.setProperty ("M_H0_y0", 1, nullptr);
    qoguitest::runTimersDueWithin (30);

    // A 9 px margin on both sides leaves 382 of the 400 px, so the add button ends at 391. The
    // macros are 166 px wide and start 180 px apart, leaving 14 px between them.
    p.layOutContent ({ 0, 0, 400, 300 });
    EXPECT_EQ (p.macroUnits[0].getBounds(), juce::Rectangle<int> (11, 9, 166, 290));
    EXPECT_EQ (p.macroUnits[1].getBounds(), juce::Rectangle<int> (191, 9, 166, 290));
    EXPECT_EQ (p.addButton->getX(), 9 + 382 - 26);
    EXPECT_EQ (p.addButton->getWidth(), 26);
}

TEST (MacroPanel, MacroButtonDrivesItsHostParameterMomentaryOrToggle)
{
    MacroRack rack;
    auto& unit = rack.panel->macroUnits[0];
    rack.panel->unitTree.setProperty ("M_H0_h0", 1, nullptr);
    // The mode selector follows a tree write with a delay of roughly 110 ms, so a shorter wait
    // would still find the knob showing.
    qoguitest::runTimersDueWithin (150);
    ASSERT_TRUE (unit.macroButton.isVisible());
    EXPECT_FALSE (unit.macroKnob.isVisible());
    EXPECT_TRUE (unit.modeSelector.getButton (1).getToggleState());

    // Toggle mode after initialize: each press flips.
    press (unit.macroButton);
    release (unit.macroButton);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_f0"), 1.0f);
    press (unit.macroButton);
    release (unit.macroButton);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_f0"), 0.0f);

    unit.macroButton.modeMenuResult (MomentaryButton::momentaryItem);
    EXPECT_EQ ((int) rack.panel->unitTree["M_H0_i0"], 1);
    // The value is checked between press and release, since a momentary button has to be back at 0
    // once it is let go.
    press (unit.macroButton);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_f0"), 1.0f);
    release (unit.macroButton);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_f0"), 0.0f);
}

TEST (MacroPanel, TheSelectorWritesTheModeAndFollowsAnUndoAbout110msLater)
{
    MacroRack rack;
    auto& unit = rack.panel->macroUnits[0];
    auto& selector = unit.modeSelector;

    rack.undo.clearUndoHistory();
    selector.getButton (0).triggerClick(); // already on: nothing
    qoguitest::runTimersDueWithin (20);
    EXPECT_FALSE (rack.undo.canUndo());

    rack.undo.beginNewTransaction();
    selector.getButton (1).triggerClick();
    qoguitest::runTimersDueWithin (20);
    EXPECT_TRUE (unit.macroButton.isVisible());
    EXPECT_EQ ((int) rack.panel->unitTree["M_H0_h0"], 1);

    // Lets the follow-up to the click run out first, so that the waits below measure the delay
    // after the undo and nothing left over from the click.
    qoguitest::runTimersDueWithin (150);
    rack.undo.beginNewTransaction();
    rack.undo.undo();
    EXPECT_EQ ((int) rack.panel->unitTree["M_H0_h0"], 0);
    // The tree has already reverted, but 60 ms is too early for the selector, which still shows
    // the button mode. The next wait brings the total to 180 ms, past the delay.
    qoguitest::runTimersDueWithin (60);
    EXPECT_TRUE (selector.getButton (1).getToggleState());
    EXPECT_TRUE (unit.macroButton.isVisible());
    qoguitest::runTimersDueWithin (120);
    EXPECT_TRUE (selector.getButton (0).getToggleState());
    EXPECT_TRUE (unit.macroKnob.isVisible());
    EXPECT_FALSE (unit.macroButton.isVisible());
}

TEST (MacroPanel, PowerOffDisablesTheMacroButNotItsPowerOrButtonSlots)
{
    MacroRack rack;
    auto& unit = rack.panel->macroUnits[0];
    rack.panel->unitTree.setProperty ("M_H0_c0", 0, nullptr);
    qoguitest::runTimersDueWithin (20);

    // The casts give the list one element type, without which the differing pointer types could
    // not form it. The power button is left out because it must stay usable to switch the macro on
    // again.
    for (juce::Component* c : { (juce::Component*) &unit.bipolarButton, (juce::Component*) &unit.dragItem,
                                (juce::Component*) &unit.macroKnob, (juce::Component*) &unit.macroButton,
                                (juce::Component*) &unit.nameLabel, (juce::Component*) &unit.modeSelector })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (unit.powerButton.isEnabled());
    EXPECT_TRUE (unit.buttonModSlot1.isEnabled());

    // Enabling the parent again must not wake a macro whose own power is off, as a handler that
    // simply enabled all children would.
    rack.panel->setEnabled (false);
    rack.panel->setEnabled (true);
    EXPECT_FALSE (unit.macroKnob.isEnabled());
}

TEST (MacroPanel, BindingAgainLeavesTheOldButtonParameterAlone)
{
    MacroRack rack;
    auto& unit = rack.panel->macroUnits[0];
    auto* oldButton = rack.open.processor.apvts.getParameter ("M_H0_f0");
    oldButton->setValueNotifyingHost (1.0f);
    qoguitest::runTimersDueWithin (20);
    ASSERT_TRUE (unit.macroButton.getToggleState());

    QoParamAttacher attacher (ModSrcHandler::numSrcIds, &rack.undo);
    unit.prepareParams (rack.panel->unitTree, attacher, "M_H1_", "MACRO2", 1);
    qoguitest::runTimersDueWithin (20);
    // The new parameter is 0 and the old one 1. If the button took on the new value while still
    // bound to the old parameter, that 0 would be written into M_H0_f0.
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H0_f0"), 1.0f);
    EXPECT_FALSE (unit.macroButton.getToggleState());
}

TEST (MacroPanel, InitializeResetsTheHostParameters)
{
    MacroRack rack;
    // The third macro is hidden while the count is 0, so this also shows that initialize reaches
    // macros not on screen. Both values start away from their defaults so that a missing reset
    // would be noticed.
    rack.open.processor.apvts.getParameter ("M_H2_e0")->setValueNotifyingHost (0.9f);
    rack.open.processor.apvts.getParameter ("M_H2_f0")->setValueNotifyingHost (1.0f);
    qoguitest::runTimersDueWithin (20);

    rack.panel->initialize();
    qoguitest::runTimersDueWithin (20);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H2_e0"), 0.5f);
    EXPECT_FLOAT_EQ (rack.hostValue ("M_H2_f0"), 0.0f);
    EXPECT_EQ (rack.panel->unitTree["M_H2_g0"].toString(), "Macro");
}
