/*
 * Covers the shaper unit of the modulation rack, from its property tree to the drawn curve, the
 * points the engine plays and the editor window it opens. Units 28, 29 and 30 use the prefixes
 * M_F0_, M_F1_ and M_F2_, and the first two feed shapers 0 and 1 of the data handler. The shape
 * lives in an "editorvt" child, three properties to a point. Tests change a control or the tree,
 * let pending messages and timers run where the reaction is delayed, then compare tree, display
 * and engine. Two layout and drawing tests use bare components without an editor.
 */
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/Mod_ShaperPanel.h"
#include "gui/mod/Shaper_AdvancedPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <gtest/gtest.h>

using qoguitest::ModRack;
using qoguitest::RecalledModRack;

namespace
{
// The rack must already hold the unit, and modId must belong to a shaper, because the result is a
// reference made from the cast pointer.
Mod_ShaperPanel& shaperIn (ModRack& rack, int modId)
{
    auto* panel = dynamic_cast<Mod_ShaperPanel*> (rack.content.findUnit (modId));
    EXPECT_NE (panel, nullptr) << modId;
    return *panel;
}

Plugin_MainPanel& mainOf (ModRack& rack) { return *rack.open.editor->getMainPanel(); }

// Does a click's work at once, without the message loop that triggerClick needs. The toggle flips
// first, silently, so onClick finds the new state. A dice button must get its modifiers before
// onClick, since clicked() is what records whether this was a popup click.
void click (juce::Button& button, juce::ModifierKeys mods = {})
{
    button.setToggleState (button.getClickingTogglesState() ? ! button.getToggleState() : button.getToggleState(),
                           juce::dontSendNotification);
    if (auto* rnd = dynamic_cast<RndButton*> (&button))
        rnd->clicked (mods);
    if (button.onClick)
        button.onClick();
}

/** The points the engine plays after the latest hand-over. */
std::vector<ShaperPoint> played (ShaperData& data)
{
    // New points wait until they are taken over, so without this call the previous shape would be
    // returned. The copy stays unchanged by later hand-overs.
    data.takePendingPoints();
    return { data.activePoints().begin(), data.activePoints().end() };
}
} // namespace

TEST (ShaperPanel, BindingCreatesTheUnitWithItsDefaultShape)
{
    RecalledModRack rack;
    rack.content.createModUnitPanel (28, -1, false);
    auto& panel = shaperIn (rack, 28);
    const auto tree = panel.unitTree;

    for (const auto& [suffix, value] : { std::pair { "a0", 1.0 }, { "c0", 0.0 }, { "w0", 0.0 }, { "z0", 0.0 }, { "f0", 0.0 },
                                         { "g0", 1.0 }, { "j0", 7.0 }, { "k0", 0.5 } })
        EXPECT_EQ ((double) tree.getProperty (juce::String ("M_F0_") + suffix), value) << suffix;
    // This property is not created by binding, so its absence is checked rather than a value.
    EXPECT_FALSE (tree.hasProperty ("M_F0_j1"));

    const auto shape = tree.getChildWithName ("editorvt");
    // Two points of x, y and c. The engine must have received the same two without any edit being
    // made.
    ASSERT_EQ (shape.getNumProperties(), 6);
    EXPECT_EQ ((double) shape["M_F0_s_x2"], 0.5);
    EXPECT_EQ ((double) shape["M_F0_s_y2"], 1.0);
    EXPECT_EQ (played (rack.open.processor.modDataHandler.shapers[0]), (std::vector<ShaperPoint> { { 0, 0, 0 }, { 0.5f, 1, 0 } }));

    EXPECT_EQ (panel.ddItem.identifier, "SHAPER1");
    EXPECT_EQ (panel.titleLabel.getText(), "SHAPER1");
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 1.256281f);

    // Texts: Smooth in whole percent without a unit; the free rate tops out at 10.005 Hz.
    auto& ctrl = panel.ctrlPanel;
    // Setting the knob also has to reach the tree, which is checked last as f0. The text cuts off
    // the fraction: 0.375 is 37.5 percent and reads "37".
    ctrl.smoothKnob.valueSlider.setValue (0.375);
    EXPECT_EQ (ctrl.smoothKnob.valueSlider.getTextFromValue (0.375), "37");
    EXPECT_EQ (ctrl.outputKnob.valueSlider.getTextFromValue (1.0), "100");
    EXPECT_EQ (RateCtrlPanel::hzText (1.0, Mod_ShaperCtrlPanel::maxFreeRateHz), "10   Hz");
    EXPECT_EQ ((double) tree["M_F0_f0"], 0.375);
}

TEST (ShaperPanel, PresetsCarryTheShapeAndChangeOnlyTheShape)
{
    RecalledModRack rack;
    rack.add ({ 28, 29 });
    auto& source = shaperIn (rack, 28);
    auto& target = shaperIn (rack, 29);

    // Writes the tree directly, past the display. Twelve points give 36 properties: x runs from 0
    // to 11/12, y is 1 for odd n and 0 for even n, so y12 is "0".
    auto shape = source.unitTree.getChildWithName ("editorvt");
    shape.removeAllProperties (nullptr);
    for (int n = 1; n <= 12; ++n)
    {
        shape.setProperty ("M_F0_s_x" + juce::String (n), (n - 1) / 12.0, nullptr);
        shape.setProperty ("M_F0_s_y" + juce::String (n), n % 2, nullptr);
        shape.setProperty ("M_F0_s_c" + juce::String (n), 0.25, nullptr);
    }
    source.unitTree.setProperty ("M_F0_f0", 0.8, nullptr);

    // The preset drops the unit's prefix, so M_F0_s_y12 becomes y12 and the file fits any shaper.
    // Smooth is written as well, as f0.
    const auto xml = source.getXmlStateForSaveingPreset ("twelve");
    const auto* keys = xml->getChildByName ("editorvt");
    ASSERT_NE (keys, nullptr);
    EXPECT_EQ (keys->getNumAttributes(), 36);
    EXPECT_EQ (keys->getStringAttribute ("y12"), "0");
    EXPECT_EQ (xml->getStringAttribute ("f0"), "0.8");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "twelve");

    // Loading adds the target's own prefix, M_F1_s_. The source's Smooth of 0.8 is in the file,
    // yet the target keeps its 0.
    target.loadUnitStateFromVt (juce::ValueTree::fromXml (*xml));
    const auto loaded = target.unitTree.getChildWithName ("editorvt");
    EXPECT_EQ (loaded.getNumProperties(), 36);
    EXPECT_TRUE (loaded.hasProperty ("M_F1_s_x1"));
    // Values read from XML can be text, so the number is compared and not the spelling.
    EXPECT_EQ (loaded["M_F1_s_y3"].toString().getDoubleValue(), 1.0);
    EXPECT_EQ ((double) target.unitTree["M_F1_f0"], 0.0) << "Smooth is not applied";
    EXPECT_EQ (played (rack.open.processor.modDataHandler.shapers[1]).size(), 12u);
    EXPECT_EQ (target.display.getPoints().size(), 12u);

    // A shape preset with seven attributes gives two points.
    auto seven = juce::ValueTree::fromXml ("<editorvt x1=\"0\" y1=\"0.2\" c1=\"0.5\" x2=\"0.3\" y2=\"1\" c2=\"0\" presetname=\"t\"/>");
    target.loadUnitStateFromVt (seven);
    EXPECT_EQ (played (rack.open.processor.modDataHandler.shapers[1]),
               (std::vector<ShaperPoint> { { 0, 0.2f, 0.5f }, { 0.3f, 1, 0 } }));
    // The handle was fetched before the second load and still sees the new name, so the child tree
    // is refilled in place and not swapped for another one.
    EXPECT_TRUE (loaded.hasProperty ("M_F1_s_presetname"));
}

// The display stands alone on shaper 0. With no unit behind it the property names carry no prefix,
// as in s_x2. Its points hold y measured downwards, while the engine's points hold it upwards.
TEST (ShaperPanel, DisplayDrawsWhatTheEnginePlays)
{
    ModDataHandler data;
    ShapeDispPanel display (0, data);
    display.setSize (200, 100);
    // A margin of 7 on each side: 200 - 14 = 186 and 100 - 14 = 86.
    EXPECT_EQ (display.getInnerArea(), juce::Rectangle<float> (7, 7, 186, 86));
    EXPECT_FLOAT_EQ (display.getStrokeThickness(), 1.72f);

    // The default shape is a triangle over the whole inner area.
    display.editorVt = juce::ValueTree ("editorvt");
    display.loadStateFromTree();
    // These bounds include the stroke, which reaches past the curve itself, so each edge is given
    // a tolerance of 2.
    const auto bounds = display.getCurveDrawable().getDrawableBounds();
    EXPECT_NEAR (bounds.getX(), 7.0f, 2.0f);
    EXPECT_NEAR (bounds.getRight(), 193.0f, 2.0f);
    EXPECT_NEAR (bounds.getY(), 7.0f, 2.0f);
    EXPECT_NEAR (bounds.getBottom(), 93.0f, 2.0f);

    // A file's curvature 1.05 and position 1.3 are drawn and played held to their ranges.
    auto& tree = display.editorVt;
    tree.setProperty ("s_c1", "1.05", nullptr);
    tree.setProperty ("s_x2", 1.3, nullptr);
    tree.setProperty ("s_y2", "0.25", nullptr);
    display.loadStateFromTree();
    ASSERT_EQ (display.getPoints().size(), 2u);
    EXPECT_EQ (display.getPoints()[0].c, 1.0f);
    EXPECT_EQ (display.getPoints()[1].x, 1.0f);
    // The stored 0.25 is turned over to 1 - 0.25 = 0.75 for drawing. The engine below still gets
    // 0.25.
    EXPECT_EQ (display.getPoints()[1].yDown, 0.75f);
    EXPECT_EQ (played (data.shapers[0]), (std::vector<ShaperPoint> { { 0, 0, 1 }, { 1, 0.25f, 0 } }));
    EXPECT_TRUE (display.getCurveDrawable().getDrawableBounds().getHeight() < 100.0f);

    // Five properties are replaced by the default shape; seven give two points.
    tree.removeAllProperties (nullptr);
    for (auto name : { "s_x1", "s_y1", "s_c1", "s_x2", "s_y2" })
        tree.setProperty (name, 0.5, nullptr);
    display.loadStateFromTree();
    EXPECT_EQ (tree.getNumProperties(), 6);
    // Seven properties hold two whole points, and the one left over is ignored.
    tree.setProperty ("extra", 1, nullptr);
    display.loadStateFromTree();
    EXPECT_EQ (display.getPoints().size(), 2u);

    // The only six-point random shape is three steps, the first and last at one level.
    bool found = false;
    for (int i = 0; i < 2000 && ! found; ++i)
    {
        display.randomize();
        found = display.getPoints().size() == 6;
    }
    ASSERT_TRUE (found);
    const auto& p = display.getPoints();
    // Points 0 and 1, 2 and 3, 4 and 5 each form one step: the same level at both ends, a quarter
    // of the range wide.
    for (size_t k = 0; k < 6; k += 2)
    {
        EXPECT_EQ (p[k].yDown, p[k + 1].yDown);
        EXPECT_FLOAT_EQ (p[k + 1].x - p[k].x, 0.25f);
    }
    EXPECT_EQ (p[0].yDown, p[5].yDown);

    // Power off hides the curve; the frame stays.
    display.setEnabled (false);
    EXPECT_FALSE (display.getCurveDrawable().isVisible());
    EXPECT_TRUE (display.getFrameDrawable().isVisible());
}

TEST (ShaperPanel, ContentOfOneHundredBySixty)
{
    ModDataHandler data;
    Mod_ShaperPanel panel (28, data);
    // The content is smaller than the panel, so the panel is widened pixel by pixel until the
    // content is exactly 100 wide. The checks below hold for that size alone.
    for (int w = 100; w < 130 && panel.contentBounds.getWidth() != 100; ++w)
        panel.setSize (w, 60);
    ASSERT_EQ (panel.contentBounds.getWidth(), 100);
    const auto X = panel.contentBounds.getX(), Y = panel.contentBounds.getY();
    // m = 2, R = (X + 2, Y + 2, 96, 57), T = 27, C = 15, g = 1; buttons 14 × 7 spaced 2, Open at R.y + 1.
    EXPECT_EQ (panel.openButton.getBounds(), juce::Rectangle<int> (X + 84, Y + 3, 14, 7));
    // R's right edge is X + 98, so a 14 wide button starts at X + 84. Open ends at Y + 10, and the
    // spacing of 2 puts Dice at Y + 12.
    EXPECT_EQ (panel.diceButton.getBounds(), juce::Rectangle<int> (X + 84, Y + 12, 14, 7));
    EXPECT_EQ (panel.display.getBounds().getTopLeft(), juce::Point<int> (X + 3, Y + 3));
    EXPECT_EQ (panel.display.getWidth(), 79);
    // Starts at 2 + T + g = 30 below Y and takes what is left of R: 57 - 27 - 1 = 29.
    EXPECT_EQ (panel.ctrlPanel.getBounds(), juce::Rectangle<int> (X + 2, Y + 30, 96, 29));
}

TEST (ShaperPanel, OpenShowsOneShaperWindowAndClosesTheOthers)
{
    RecalledModRack rack;
    rack.add ({ 28, 29, 24 });
    auto& main = mainOf (rack);
    auto& one = shaperIn (rack, 28);
    auto& two = shaperIn (rack, 29);

    // A step window is open: opening the shaper's closes it.
    QoParamAttacher attacher (ModSrcHandler::numSrcIds, &rack.undo);
    auto steps = std::make_unique<StepSeq_AdvancedPanel> (24, rack.open.processor.modDataHandler);
    steps->prepareParams (rack.content.findUnit (24)->unitTree, attacher);
    main.openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::move (steps));

    // triggerClick posts a message, so the window appears once the pending work has run.
    one.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (main.getEditorWindow (Plugin_MainPanel::stepSeqWindow), nullptr);
    auto* window = dynamic_cast<Shaper_AdvancedPanel*> (main.getEditorWindow (Plugin_MainPanel::shaperWindow));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->modId, 28);
    // While the window is open, the unit hides its small display and dice, and the window takes
    // the place of the filter section.
    EXPECT_FALSE (one.display.isVisible());
    EXPECT_FALSE (one.diceButton.isVisible());
    EXPECT_FALSE (main.getFilterSection()->getFilterSectionComponent().isVisible());

    // Another shaper's Open switches the first's off.
    two.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    // The first window is gone by now, so the pointer has to be fetched again.
    window = dynamic_cast<Shaper_AdvancedPanel*> (main.getEditorWindow (Plugin_MainPanel::shaperWindow));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->modId, 29);
    // w0 holds the open state in the tree. It must follow the button, or the closed window would
    // count as open when the state is recalled.
    EXPECT_EQ ((int) one.unitTree["M_F0_w0"], 0);
    EXPECT_FALSE (one.openButton.getToggleState());
    EXPECT_TRUE (one.display.isVisible());

    // Its own Close switches the unit's Open off.
    window->getCloseButton().triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (main.getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    EXPECT_FALSE (two.openButton.getToggleState());
    EXPECT_TRUE (two.display.isVisible());
    EXPECT_TRUE (main.getFilterSection()->getFilterSectionComponent().isVisible());

    // initialize with the window open closes it and leaves the default shape.
    two.openButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    ASSERT_NE (main.getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    two.initialize();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (main.getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    EXPECT_EQ (two.unitTree.getChildWithName ("editorvt").getNumProperties(), 6);
    EXPECT_FALSE (two.openButton.getToggleState());
}

TEST (ShaperPanel, ASavedOpenWindowReopensAfterHalfASecond)
{
    ModRack rack;
    juce::ValueTree unit ("M_F2_");
    // The saved open flag has to be in the tree before the rack is recalled, because the unit
    // reads it when it is bound.
    unit.setProperty ("M_F2_w0", 1, nullptr);
    rack.modTree.appendChild (unit, nullptr);
    rack.setText ("MOD:310");

    // The rack builds its units a moment after the editor opens; the unit opens its window
    // half a second after that.
    ASSERT_TRUE (qoguitest::waitUntil ([&] { return rack.content.findUnit (30) != nullptr; }));
    // Checked before the delay has run, to show that binding alone does not open the window.
    EXPECT_EQ (mainOf (rack).getEditorWindow (Plugin_MainPanel::shaperWindow), nullptr);
    qoguitest::runTimersDueWithin (Mod_ShaperPanel::startUpDelayMs);
    auto* window = dynamic_cast<Shaper_AdvancedPanel*> (mainOf (rack).getEditorWindow (Plugin_MainPanel::shaperWindow));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->modId, 30);
}

TEST (ShaperPanel, DiceAndPower)
{
    RecalledModRack rack;
    rack.add ({ 28 });
    auto& panel = shaperIn (rack, 28);

    click (panel.diceButton);
    const auto shape = panel.unitTree.getChildWithName ("editorvt");
    // Twelve properties are at least four points. The default has two, so the dice did change the
    // shape.
    EXPECT_GE (shape.getNumProperties(), 12);
    click (panel.diceButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (shape.getNumProperties(), 6);
    EXPECT_EQ (played (rack.open.processor.modDataHandler.shapers[0]), (std::vector<ShaperPoint> { { 0, 0, 0 }, { 0.5f, 1, 0 } }));

    panel.powerButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    for (auto* c : std::initializer_list<juce::Component*> { &panel.display, &panel.openButton, &panel.biButton, &panel.ctrlPanel,
                                                             &panel.positionStrip, &panel.ddItem })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (panel.diceButton.isEnabled());

    // Bi draws the centre line, also when undo switches it back.
    const auto frameBefore = panel.display.getFrameDrawable().getPath().getBounds();
    const auto lengthOff = panel.display.getFrameDrawable().getPath().toString().length();
    // Power is still off, and a disabled button ignores triggerClick.
    panel.biButton.setEnabled (true);
    panel.biButton.triggerClick();
    qoguitest::runTimersDueWithin (30);
    EXPECT_GT (panel.display.getFrameDrawable().getPath().toString().length(), lengthOff);
    rack.undo.undo();
    qoguitest::runTimersDueWithin (30);
    EXPECT_EQ (panel.display.getFrameDrawable().getPath().toString().length(), lengthOff);
    EXPECT_EQ (panel.display.getFrameDrawable().getPath().getBounds(), frameBefore);
}
