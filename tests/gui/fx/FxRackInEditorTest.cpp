/*
 * Opens a whole editor to check where the FX rack stands and that a preset change and the
 * initialize-all command both reach its units, its stored text and its power state.
 */
#include "gui/editor/EditorTestSupport.h"
#include "gui/fx/FX_MainFilterPanel.h"

#include <gtest/gtest.h>

namespace
{
using qoguitest::OpenEditor;

TEST (FxRackInEditor, StandsInItsPlaceAndFollowsPresetsAndInitializeAll)
{
    OpenEditor open;
    auto& panel = *open.editor->getMainPanel();
    auto& rack = panel.getFxRack();
    auto& content = rack.getContent();
    auto& fxTree = open.processor.fxmain;
    EXPECT_EQ (rack.getBounds(), juce::Rectangle<int> (8, 554, 1145, 178));

    // A loaded state: the rack rebuilds from its order and applies its power.
    fxTree.setProperty ("F_Z0_b0", "FX:10 160", nullptr);
    fxTree.setProperty ("F_Z0_a0", 0.0, nullptr);
    // This command both rebuilds the units and applies the stored power, which is why the slots
    // are hidden below; recallModuleState alone would leave them visible with the rack off.
    open.editor->handleCommandMessage (QOVorbel4AudioProcessor::presetChangedCommand);
    ASSERT_EQ (content.getPresentUnitIds(), (std::vector<int> { 0, 15 }));
    EXPECT_FALSE (content.findPanel (15)->isEnabled());
    EXPECT_FALSE (content.addComps.front()->isVisible());
    EXPECT_NE (dynamic_cast<FX_MainFilterPanel*> (content.findPanel (0)), nullptr);
    EXPECT_EQ (open.processor.fxDataHandler.getRackOrder()[1], 15) << "the data model heard the order";

    open.editor->menuItemSelected (QOVorbel4AudioProcessorEditor::initAllCommand);
    EXPECT_EQ (content.getPresentUnitIds(), (std::vector<int> { 0 }));
    EXPECT_EQ (fxTree["F_Z0_b0"].toString(), "FX:10");
}
} // namespace
