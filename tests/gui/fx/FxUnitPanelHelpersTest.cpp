/*
 * Checks the number and text helpers behind knob values, the defaults a unit writes, and what a
 * unit preset may change. The number functions are called directly. The panel tests go through a
 * property tree: a value is written, then initialize, an undo or a preset load runs, and the tree
 * or a control's enabled state is read back. Changes that reach the controls through a timer show
 * only after runTimersDueWithin, so those checks run the timers first.
 */
#include "FxRackTestSupport.h"

#include "gui/fx/FxValueText.h"
#include "gui/rack/QoUnitPresetFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace qoguitest;

TEST (FxValueText, PadeExponentialAndTheTwentyCurve)
{
    // The tolerance scales with exp (x), so the approximation must hold the same relative
    // accuracy, one part in ten thousand, at -1 and at 2.
    for (double x : { -1.0, 0.0, 0.5, 1.0, 2.0 })
        EXPECT_NEAR (FxValueText::padeExp (x), std::exp (x), 1e-4 * std::exp (x)) << x;

    EXPECT_DOUBLE_EQ (FxValueText::expCurve20 (0.0), 0.0);
    EXPECT_NEAR (FxValueText::expCurve20 (1.0), 0.99896, 1e-5) << "E(ln 20) is 19.98, not 20";

    // A time knob's text: floor(5 + 3999.5 (E - 1) / 19) ms gives 735 at 0.5 and 4000 at 1.
    auto stopTime = [] (double v) { return FxValueText::number (std::floor (5.0 + 3999.5 * FxValueText::expCurve20 (v))) + " ms"; };
    EXPECT_EQ (stopTime (0.0), "5 ms");
    EXPECT_EQ (stopTime (0.5), "735 ms");
    // The curve's shortfall at 1 is visible here: 5 + 3999.5 * 0.99896 is about 4000.3 and floors
    // to 4000, while an exact exponential would reach 4004.5 and show 4004 ms.
    EXPECT_EQ (stopTime (1.0), "4000 ms");
}

TEST (FxValueText, NumberForms)
{
    // The unrounded value picks the form: two decimals below 1, one from 1 to below 100, none from
    // 100 up. So 0.999 rounds to 1.00 and 99.96 to 100.0 inside their own bands, while 735.9 is
    // floored to 735.
    const std::pair<double, const char*> bands[] { { 0.03, "0.03" }, { 0.999, "1.00" }, { 1.0, "1.0" }, { 12.34, "12.3" },
                                                   { 99.96, "100.0" }, { 100.0, "100" }, { 735.9, "735" }, { 1000.4, "1000" } };
    for (const auto& [t, text] : bands)
        EXPECT_EQ (FxValueText::floorBands (t), text) << t;

    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.51 is no tie and gives 3.
    // Negative zero compares equal to 0.0, so the -0.5 row accepts either sign.
    const std::pair<double, double> halves[] { { 0.5, 0.0 }, { 1.5, 2.0 }, { 2.5, 2.0 }, { 2.51, 3.0 }, { -0.5, 0.0 },
                                               { -1.5, -2.0 }, { -2.5, -2.0 }, { 7.0, 7.0 } };
    for (const auto& [x, rounded] : halves)
        EXPECT_EQ (FxValueText::roundHalfEven (x), rounded) << x;

    // Both inputs are ties once scaled: 12.5 goes down to 12 and 13.5 goes up to 14.
    EXPECT_EQ (FxValueText::percentHalfEven (0.125), "12 %");
    EXPECT_EQ (FxValueText::percentHalfEven (0.135), "14 %");
    EXPECT_EQ (FxValueText::number (126.0), "126");
    EXPECT_EQ (FxValueText::number (0.25), "0.25");
    // Flooring to a step of 0.1 gives 1234.5, where rounding would give 1234.6.
    EXPECT_EQ (FxValueText::number (FxValueText::floorStep (1234.56, 10.0, 0.1)), "1234.5");
    EXPECT_EQ (FxValueText::fixed (-11.96, 1), "-12.0");
    EXPECT_EQ (FxValueText::fixed (126.7, 0), "126.7") << "JUCE writes the plain number form for 0 decimals";
}

TEST (FxUnitDefaults, InitializeWritesDoublesInOrderWithoutUndo)
{
    LoneFxUnit<TestFxPanel> lone (41);
    auto& unit = lone.unit;
    // This write bypasses the undo manager and the history is then cleared, so anything that
    // canUndo reports later must come from initialize.
    unit.unitTree.setProperty ("F_J3_c0", 0.9, nullptr);
    lone.undo.clearUndoHistory();

    unit.initialize();
    const juce::StringArray order { "F_J3_0", "F_J3_a0", "F_J3_z0", "F_J3_c0", "F_J3_c1", "F_J3_c2", "F_J3_c3", "F_J3_c4", "F_J3_d0" };
    // An empty tree is needed to see the order, because a ValueTree appends new properties and
    // keeps existing ones in place. The unit's own tree already holds c0.
    juce::ValueTree written ("unit");
    FxUnitDefaults::write (written, "F_J3_", TestFxPanel::controls());
    ASSERT_EQ (written.getNumProperties(), order.size());
    for (int i = 0; i < order.size(); ++i)
    {
        EXPECT_EQ (written.getPropertyName (i).toString(), order[i]);
        EXPECT_TRUE (written[written.getPropertyName (i)].isDouble()) << order[i];
    }
    EXPECT_DOUBLE_EQ ((double) unit.unitTree["F_J3_c0"], 0.25);

    EXPECT_FALSE (lone.undo.canUndo()) << "not undoable";
    // The entries are suffixes without the F_J3_ head. The list may name properties this unit has
    // no default for, such as b0 and z1.
    EXPECT_EQ (unit.exclusions(), (std::vector<juce::String> { "a0", "b0", "z0", "z1", "c1", "c2", "c3", "c4" }));
}

TEST (FxUnitPanelBase, PowerRefreshFollowsEveryChangeOfThePowerValue)
{
    FxRackFixture rack;
    rack.load ("FX:10");
    auto unit = std::make_unique<TestFxPanel> (1, rack.editor.processor.fxDataHandler);
    auto& panel = *unit;
    rack.content().addAndMakeVisible (panel);
    panel.prepareParams (rack.fxTree(), rack.attacher);
    // Counted after binding, so a refresh made by prepareParams itself cannot satisfy the check;
    // 150 ms then covers the 100 ms delay.
    const auto beforeDelay = panel.powerRefreshes;
    runTimersDueWithin (150);
    EXPECT_GT (panel.powerRefreshes, beforeDelay) << "refreshed again 100 ms after binding";

    // A click switches the controls at once; its undo, and an initialize, move them back.
    rack.undo.beginNewTransaction();
    panel.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (panel.control.isEnabled());
    rack.undo.undo();
    runTimersDueWithin (30);
    EXPECT_TRUE (panel.control.isEnabled());

    // Writes the power value straight to the tree, with neither a click nor an undo step, so the
    // controls can only follow by watching the value.
    panel.unitTree.setProperty ("F_B0_a0", 0.0, nullptr);
    runTimersDueWithin (30);
    EXPECT_FALSE (panel.control.isEnabled());
    panel.initialize();
    runTimersDueWithin (30);
    EXPECT_TRUE (panel.control.isEnabled());
}

TEST (FxUnitPanelBase, AUnitPresetRoundTripKeepsPowerMinimiseSlotsAndTrack)
{
    LoneFxUnit<TestFxPanel> lone (41);
    auto& unit = lone.unit;
    auto& tree = unit.unitTree;
    for (auto [key, value] : { std::pair { "F_J3_c0", 0.7 }, { "F_J3_c1", 5.0 }, { "F_J3_a0", 1.0 }, { "F_J3_0", 3.0 } })
        tree.setProperty (key, value, nullptr);

    const auto xml = unit.getXmlStateForSaveingPreset ("Mine");
    EXPECT_EQ (xml->getTagName(), "Preset");
    EXPECT_EQ (xml->getAttributeName (xml->getNumAttributes() - 1), "presetname");
    // The property F_J3_0 is saved as _0, since an XML attribute name cannot begin with a digit.
    // Next to it, c1 is saved too, although loading ignores it.
    EXPECT_TRUE (xml->hasAttribute ("_0"));
    EXPECT_TRUE (xml->hasAttribute ("c1"));

    // Every saved value is changed before loading. Afterwards c0 must return to 0.7, while c1, a0
    // and 0 must stay at 9, 0 and 7, which tells a restored value from a kept one.
    for (auto [key, value] : { std::pair { "F_J3_c0", 0.1 }, { "F_J3_c1", 9.0 }, { "F_J3_a0", 0.0 }, { "F_J3_0", 7.0 } })
        tree.setProperty (key, value, nullptr);
    xml->setAttribute ("d0", "nan");
    xml->setAttribute ("z0", "1");
    const auto before = (double) tree["F_J3_d0"];

    unit.loadUnitStateFromVt (juce::ValueTree::fromXml (*xml));
    EXPECT_DOUBLE_EQ ((double) tree["F_J3_c0"], 0.7);
    EXPECT_DOUBLE_EQ ((double) tree["F_J3_c1"], 9.0);
    EXPECT_DOUBLE_EQ ((double) tree["F_J3_a0"], 0.0);
    EXPECT_DOUBLE_EQ ((double) tree["F_J3_0"], 7.0);
    EXPECT_DOUBLE_EQ ((double) tree["F_J3_d0"], before) << "a non-finite attribute is skipped";
    EXPECT_EQ ((int) tree["F_J3_z0"], 0);
    EXPECT_FALSE (tree.hasProperty ("F_J3_presetname"));
}

TEST (FxUnitPanelBase, TheUnitPresetFolderIsTheProcessorsSetting)
{
    FxRackFixture rack;
    rack.load ("FX:10 20");
    auto& unit = *rack.content().findPanel (1);
    auto& processor = rack.editor.processor;
    EXPECT_EQ (unit.getPresetFolderPath(), processor.modPresetLocation);

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qo-fx-presets");
    unit.presetFolderChosen (folder);
    EXPECT_EQ (processor.modPresetLocation, folder.getFullPathName());
    EXPECT_EQ (unit.getPresetFolderPath(), folder.getFullPathName());

    // An empty File stands for a chooser closed without a choice.
    unit.presetFolderChosen ({});
    EXPECT_EQ (processor.modPresetLocation, folder.getFullPathName()) << "a dismissed chooser keeps the setting";

    // This panel sits on a bare FxDataHandler with no processor around it, so there is no setting
    // to read and the path is empty.
    FxDataHandler fxData;
    TestFxPanel alone (2, fxData);
    EXPECT_EQ (alone.getPresetFolderPath(), juce::String());
}

TEST (QoUnitPresetFiles, ValuesThatReadAsNoFiniteNumberAreSkipped)
{
    juce::ValueTree unit ("unit"), preset ("Preset");
    for (auto key : { "c0", "d0", "e0", "f0", "g0" })
        unit.setProperty (juce::String ("H_") + key, 0.5, nullptr);
    preset.setProperty ("c0", "nan", nullptr);
    preset.setProperty ("d0", "-inf", nullptr);
    preset.setProperty ("e0", "1e999", nullptr);
    preset.setProperty ("f0", "0.25", nullptr);
    // Plain text reads as the number 0, which is finite, so it is not skipped. It arrives in the
    // unit tree as the same string, not converted to a number.
    preset.setProperty ("g0", "text", nullptr);

    QoUnitPresetFiles::loadIntoUnitTree (preset, unit, "H_", {});
    for (auto key : { "H_c0", "H_d0", "H_e0" })
        EXPECT_DOUBLE_EQ ((double) unit[key], 0.5) << key;
    EXPECT_EQ (unit["H_f0"].toString(), "0.25");
    EXPECT_EQ (unit["H_g0"].toString(), "text");
}
} // namespace
