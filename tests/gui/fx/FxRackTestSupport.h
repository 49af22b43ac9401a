#pragma once

#include "gui/GuiFakes.h"
#include "gui/GuiTestSupport.h"
#include "gui/fx/FX_MainPanel.h"
#include "gui/fx/FxUnitDefaults.h"

#include <cstring>
#include <memory>
#include <vector>

// An FX rack view in an editor stand-in around a real processor, and a small FX unit panel with
// one modulatable control, built the way the FX panels are.
namespace qoguitest
{
/** Counts the writes of one property of a tree that listeners hear. */
struct PropertyWrites : juce::ValueTree::Listener
{
    PropertyWrites (juce::ValueTree treeToWatch, juce::Identifier id) : tree (treeToWatch), property (id) { tree.addListener (this); }
    ~PropertyWrites() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
    {
        if (id == property)
            ++count;
    }

    juce::ValueTree tree;
    juce::Identifier property;
    int count = 0;
};

struct FxRackFixture
{
    /** The rack rebuilds its units from the stored order once, shortly after it is made; unless
        a test watches that rebuild, its units go in after it, or the rebuild would delete them
        under the test. */
    explicit FxRackFixture (int width = 800, int height = 300, bool waitForFirstRebuild = true)
    {
        editor.addAndMakeVisible (rack);
        rack.setBounds (0, 0, width, height);
        if (waitForFirstRebuild)
            runTimersDueWithin (FX_CenterContent::firstRebuildDelayMs + 10);
    }

    FX_CenterContent& content() { return rack.getContent(); }
    juce::ValueTree& fxTree() { return editor.processor.fxmain; }
    juce::String rackText() { return fxTree()["F_Z0_b0"].toString(); }

    /** Rebuilds the rack from text, as a loaded state does. */
    void load (const juce::String& text)
    {
        fxTree().setProperty ("F_Z0_b0", text, nullptr);
        content().recallModuleState();
    }

    /** The FxIds of the entries, -1 for an empty entry. */
    std::vector<int> entries()
    {
        std::vector<int> ids;
        for (auto* panel : content().unitPanels)
            ids.push_back (panel != nullptr ? panel->fxId : -1);
        return ids;
    }

    FakeEditor editor;
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    FX_MainPanel rack { editor.processor.apvts, editor.processor.fxmain, editor.processor.fxDataHandler, attacher };
};

/** A rack at the editor's rack height whose add puts the unit fxId in (once) and returns its
    panel as Panel. */
template <typename Panel>
struct FxPanelRack : FxRackFixture
{
    FxPanelRack() : FxRackFixture (1100, 300) {}

    Panel& add (int fxId)
    {
        content().addModule (fxId, 1);
        return dynamic_cast<Panel&> (*content().findPanel (fxId));
    }
};

/** An FX unit panel with one modulatable control "c" and one plain control "d", standing in for
    the effect panels: defaults and exclusions from FxUnitDefaults rows. */
class TestFxPanel : public FX_UnitPanelBase
{
public:
    TestFxPanel (int id, FxDataHandler& fxDataToUse) : FX_UnitPanelBase (id, fxDataToUse)
    {
        head = paramHeads->fxPrmHeads[(size_t) id];
        unitTree = juce::ValueTree (head);
        presetExtension = ".fxtest";
        widthFactor = 0.8f;
        addAndMakeVisible (control);
    }

    static const std::vector<FxUnitDefaults::Control>& controls()
    {
        static const std::vector<FxUnitDefaults::Control> rows { { 'c', 0.25, true }, { 'd', 0.5, false } };
        return rows;
    }

    void initialize() override { FxUnitDefaults::write (unitTree, head, controls()); }
    void onoffButtonStateChange() override
    {
        ++powerRefreshes;
        control.setEnabled (powerButton.getToggleState());
    }
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher) override
    {
        adoptUnitTree (rackTree);
        bindPowerAndMinimise (attacher);
        attacher.attachToSlider (unitTree, head + "c0", 0.25f, { 0.0, 1.0 }, control);
        for (auto slot : { "c1", "c2", "c3", "c4" })
            if (! unitTree.hasProperty (head + slot))
                unitTree.setProperty (head + slot, 0.0, nullptr);
        FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, controls());
        setTrkCtrlSeqPrm (attacher);
        refreshPowerSoon();
    }
    void resized() override { resizedGlobalItems(); }

    const std::vector<juce::String>& exclusions() const { return excludedPresetKeys; }

    juce::Slider control;
    int powerRefreshes = 0;
};

/** One unit panel of type Panel prepared against a rack tree of its own, outside any rack or
    editor. */
template <typename Panel>
struct LoneFxUnit
{
    explicit LoneFxUnit (int fxId) : unit (fxId, fxData) { unit.prepareParams (rackTree, attacher); }

    FxDataHandler fxData;
    juce::UndoManager undo;
    QoParamAttacher attacher { 64, &undo };
    juce::ValueTree rackTree { "fxmain" };
    Panel unit;
};

/** Whether bind() leaves every byte of record as it was (an engine record of plain fields). */
template <typename Record, typename Bind>
bool leavesUnchanged (const Record& record, Bind&& bind)
{
    alignas (Record) unsigned char before[sizeof (Record)];
    std::memcpy (before, &record, sizeof (Record));
    bind();
    return std::memcmp (before, &record, sizeof (Record)) == 0;
}
} // namespace qoguitest
