/*
 * Gives rack tests a concrete unit whose behaviour they can read back. The constructor seeds a
 * value tree with six properties of 1.0, and the preset overrides pass that tree to
 * QoUnitPresetFiles for writing and loading. The drop, initialize, delete and preset-change
 * callbacks only raise counters, so a test sees how often the base reached them.
 */
#pragma once

#include "gui/rack/QoRackUnitPanelBase.h"
#include "gui/rack/QoUnitPresetFiles.h"

// A rack unit standing in for the rack bases: a tree of head-prefixed properties, the standard
// preset writer and reader, and a preset folder the test chooses.
namespace qoguitest
{
class RackTestUnit : public QoRackUnitPanelBase
{
public:
    RackTestUnit()
    {
        presetExtension = ".qotest";
        // The keys are listed without the head, which loadIntoUnitTree receives beside them. Of
        // the six seeded keys only c0 and d1 are not excluded.
        excludedPresetKeys = { "a0", "b0", "z0", "z1" };
        undoManager = &undo;
        // The member initialisers have already run, so head and tree are usable here although they
        // are declared further down.
        for (auto key : { "a0", "b0", "c0", "d1", "z0", "z1" })
            tree.setProperty (head + key, 1.0, nullptr);
        initLabel (titleLabel, "TEST", sideWidgetBgColor, juce::Colours::white, 0.85f);
        initPowerButton (powerButton, "Power", juce::Colours::red, juce::Colours::green, juce::Colours::blue, juce::Colours::grey);
        initShowHideButton (minimizeButton, "Minimize", juce::Colours::red, juce::Colours::green, juce::Colours::blue, juce::Colours::grey);
    }

    void resized() override { resizedGlobalItems(); }

    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name) override
    {
        return QoUnitPresetFiles::unitTreeToPreset (tree, name);
    }
    void loadUnitStateFromVt (const juce::ValueTree& preset) override
    {
        QoUnitPresetFiles::loadIntoUnitTree (preset, tree, head, excludedPresetKeys);
    }
    juce::String getPresetFolderPath() override { return folder; }
    bool canAcceptDragSrc (const SourceDetails& d) override { return d.description.toString().endsWith ("_panel"); }
    void unitPaelIsDropped (const SourceDetails&) override { ++drops; }
    juce::String getDragSrcIdStr() override { return "7"; }
    void initialize() override { ++initialized; }
    void deleteThisModule() override { ++deleted; }
    void localPresetIsChanged() override { ++presetChanges; }

    // Sets the path only; no preset is loaded.
    void setCurrentPreset (const juce::String& path) { curPresetPath = path; }

    const juce::String head { "F_B0_" };
    juce::UndoManager undo;
    juce::ValueTree tree { "unit" };
    juce::String folder;
    int drops = 0, initialized = 0, deleted = 0, presetChanges = 0;
};
} // namespace qoguitest
