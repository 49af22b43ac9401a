/*
 * Covers what the unit panels have in common: building them by id, binding them to trees,
 * dragging, presets, the preset folder and minimising. A panel starts with a detached tree typed
 * by its parameter head, and inserting it into the rack ties it to a tree under modmain. Presets
 * cross between units by swapping that head, while a drag names its unit by an id in the
 * description text.
 */
#include "gui/mod/ModRackTestSupport.h"
#include "gui/mod/ModUnitFactory.h"
#include "gui/rack/RackTestUnit.h"
#include "model/mod/ModRackOrder.h"

#include <gtest/gtest.h>

using qoguitest::ModRack;
using qoguitest::RecalledModRack;
using qoguitest::dragFrom;

TEST (ModUnitFactory, BuildsAPanelForEachOfTheFortyTwoUnitsOnly)
{
    ModDataHandler data;
    for (int id = -1; id <= 56; ++id)
    {
        auto panel = ModUnitFactory::makePanel (id, data);
        EXPECT_EQ (panel != nullptr, isModUnitId (id)) << id;
        if (panel != nullptr)
        {
            EXPECT_EQ (panel->modId, id);
            EXPECT_EQ (panel->unitTree.getType().toString(), panel->prmHead);
            EXPECT_FALSE (panel->unitTree.getParent().isValid());
        }
    }

    // Id 41 is the second macro unit. Its four channels start at 44, four past the first unit's
    // 40, which gives the head its 4 and the title its 5 to 8.
    auto macro2 = ModUnitFactory::makePanel (41, data);
    EXPECT_EQ (macro2->prmHead, "M_H4_");
    EXPECT_EQ (macro2->titleLabel.getText(), "MCR5-8");
    EXPECT_FALSE (macro2->hasPresetMenu);
    EXPECT_FALSE (ModUnitFactory::makePanel (52, data)->hasPresetMenu);
    EXPECT_TRUE (ModUnitFactory::makePanel (28, data)->hasPresetMenu);
    EXPECT_EQ (ModUnitFactory::makePanel (30, data)->titleLabel.getText(), "SHAPER3");
}

TEST (ModUnitFactory, InsertsAtThePositionAndBindsToModmain)
{
    ModRack rack;
    // Position -1 appends.
    rack.content.createModUnitPanel (0, -1, false);
    auto* lfo = rack.content.findUnit (0);
    ASSERT_NE (lfo, nullptr);
    EXPECT_TRUE (lfo->isVisible());
    EXPECT_EQ (lfo->unitTree.getParent(), rack.modTree);
    EXPECT_TRUE (lfo->unitTree.hasProperty ("M_A0_a0"));
    EXPECT_TRUE (lfo->unitTree.hasProperty ("M_A0_z0"));
    EXPECT_TRUE (lfo->unitTree.hasProperty ("M_A0_0"));

    rack.content.createModUnitPanel (1, -1, false);
    rack.content.createModUnitPanel (2, -1, false);
    // With 0, 1 and 2 in place, 3 at position 0 goes to the front, 4 at position 7 is past the end
    // and is appended, and 21 names no unit and adds nothing.
    rack.content.createModUnitPanel (3, 0, false);
    rack.content.createModUnitPanel (4, 7, false);
    rack.content.createModUnitPanel (21, 0, false);
    EXPECT_EQ (rack.ids(), (std::vector<int> { 3, 0, 1, 2, 4 }));

    lfo->unitTree.setProperty ("M_A0_a0", 0, nullptr);
    rack.content.deleteModule (0, false);
    // A stored 0 differs from the initial value 1, so the two creations below can tell keeping
    // from resetting.
    rack.modTree.appendChild (juce::ValueTree ("M_A0_").setProperty ("M_A0_a0", 0, nullptr), nullptr);
    rack.content.createModUnitPanel (0, -1, false);
    // Text tells a kept 0 from a missing property, which would also convert to the integer 0.
    EXPECT_EQ (rack.content.findUnit (0)->unitTree["M_A0_a0"].toString(), "0") << "kept without initialise";
    rack.content.deleteModule (0, false);
    rack.modTree.appendChild (juce::ValueTree ("M_A0_").setProperty ("M_A0_a0", 0, nullptr), nullptr);
    rack.content.createModUnitPanel (0, -1, true);
    EXPECT_EQ ((int) rack.content.findUnit (0)->unitTree["M_A0_a0"], 1) << "reset with initialise";
}

TEST (ModUnitPanelBase, AcceptsDropsOfOtherUnitsOfTheSameRackOnly)
{
    ModRack rack;
    rack.add ({ 0, 5 });
    auto* lfo1 = rack.content.findUnit (0);
    auto* lfo6 = rack.content.findUnit (5);

    EXPECT_FALSE (lfo6->canAcceptDragSrc (dragFrom (*lfo6, "5_panel"))) << "never itself";
    EXPECT_TRUE (lfo1->canAcceptDragSrc (dragFrom (*lfo6, "5_panel")));
    // The source is a real unit each time, so it is the text that must be refused: an id that this
    // rack does not hold, a suffix with an extra letter, or no suffix at all.
    for (auto description : { "21_panel", "44_panel", "5_panels", "5" })
        EXPECT_FALSE (lfo1->canAcceptDragSrc (dragFrom (*lfo6, description))) << description;

    // An FX unit names its own units by the same kind of number.
    qoguitest::RackTestUnit fxUnit;
    // The FX unit sits in the same content and carries the same text, so neither its parent nor
    // its description sets it apart. As a local declared after the rack it is destroyed first and
    // leaves its parent then.
    rack.content.addAndMakeVisible (fxUnit);
    EXPECT_FALSE (lfo1->canAcceptDragSrc (dragFrom (fxUnit, "5_panel")));
    lfo1->unitPaelIsDropped (dragFrom (fxUnit, "5_panel"));
    EXPECT_EQ (rack.ids(), (std::vector<int> { 0, 5 }));

    lfo1->unitPaelIsDropped (dragFrom (*lfo6, "5_panel"));
    EXPECT_EQ (rack.ids(), (std::vector<int> { 5, 0 }));
    EXPECT_EQ (rack.text(), "MOD:60 10");
}

TEST (ModUnitPanelBase, PresetsCarryTheUnitButNeverItsViewStateOrTrack)
{
    ModDataHandler data;
    juce::UndoManager undo;
    QoParamAttacher attacher (57, &undo);
    juce::ValueTree modTree ("modmain");

    auto from = ModUnitFactory::makePanel (0, data);
    auto into = ModUnitFactory::makePanel (3, data);
    from->prepareParams (modTree, attacher);
    into->prepareParams (modTree, attacher);

    // The two units differ in all five keys, so a value that wrongly crossed over would show. Just
    // c0 may travel: 7 replaces 2.
    for (auto [key, a, b] : { std::tuple { "a0", 1, 0 }, std::tuple { "z0", 0, 1 }, std::tuple { "z1", 1, 0 },
                              std::tuple { "0", 3, 5 }, std::tuple { "c0", 7, 2 } })
    {
        from->unitTree.setProperty (from->prmHead + key, a, nullptr);
        into->unitTree.setProperty (into->prmHead + key, b, nullptr);
    }

    const auto xml = from->getXmlStateForSaveingPreset ("p");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Preset");
    EXPECT_EQ (xml->getAttributeName (xml->getNumAttributes() - 1), "presetname");
    // An XML name cannot begin with a digit, so the key 0 is written with an underscore in front.
    EXPECT_TRUE (xml->hasAttribute ("_0"));

    // The heads differ, M_A0_ and M_A3_, so the preset names its keys without a head and the
    // target unit adds its own.
    into->loadUnitStateFromVt (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ ((int) into->unitTree["M_A3_c0"], 7);
    EXPECT_EQ ((int) into->unitTree["M_A3_a0"], 0);
    EXPECT_EQ ((int) into->unitTree["M_A3_z0"], 1);
    EXPECT_EQ ((int) into->unitTree["M_A3_z1"], 0);
    EXPECT_EQ ((int) into->unitTree["M_A3_0"], 5);
    EXPECT_FALSE (into->unitTree.hasProperty ("M_A3_presetname"));
}

TEST (ModUnitPanelBase, ADismissedFolderChooserKeepsTheFolder)
{
    ModRack rack;
    rack.add ({ 0 });
    auto* unit = rack.content.findUnit (0);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);

    unit->presetFolderChosen (folder);
    EXPECT_EQ (rack.open.processor.modPresetLocation, folder.getFullPathName());
    EXPECT_EQ (unit->getPresetFolderPath(), folder.getFullPathName());

    unit->presetFolderChosen ({});
    EXPECT_EQ (rack.open.processor.modPresetLocation, folder.getFullPathName());
}

TEST (ModUnitPanelBase, MinimisingRelayoutsAtOnceAndSavesShortlyAfter)
{
    RecalledModRack rack;
    rack.add ({ 0 });
    auto* unit = rack.content.findUnit (0);
    const auto wide = unit->getWidth();

    // triggerClick acts through a posted message, so the panel changes once the queue has run.
    unit->minimizeButton.triggerClick();
    qoguitest::runTimersDueWithin (10);
    EXPECT_LT (unit->getWidth(), wide);
    qoguitest::runTimersDueWithin (80);
    EXPECT_EQ (rack.text(), "MOD:11");

    unit->deleteThisModule();
    EXPECT_TRUE (rack.ids().empty());
}
