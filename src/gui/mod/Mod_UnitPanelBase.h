#pragma once

#include "gui/base/ParamHeadHandler.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/rack/QoRackUnitPanelBase.h"
#include "model/mod/ModDataHandler.h"

#include <memory>

/** The base of the ten modulator unit panels of the modulation rack. It knows the unit's ModId,
    head ("M_A0_" for ModId 0) and unit tree, and fills in what the rack frame leaves open: the
    header's power and minimise buttons, reordering by dropping one unit of the same rack on
    another, unit presets (format, reading, the shared unit-preset folder) and deleting the unit.

    A unit panel is made in three steps, each with a maker here:
    1. its constructor calls initUnitFrame with the unit's look (title, colour, width, preset
       extension) and builds its own controls;
    2. its prepareParams (called by the rack's factory) calls adoptUnitTree, binds its controls to
       unitTree (bindFrameButtons for "a0" power and "z0" minimise) and ends with
       setTrkCtrlSeqPrm;
    3. its initialize writes its default values into unitTree (a new unit, "Initialize").
    [message thread] */
class Mod_UnitPanelBase : public QoRackUnitPanelBase
{
public:
    /** What a unit shows in its frame and which presets it offers. */
    struct UnitLook
    {
        juce::String title;
        juce::Colour colour;
        float widthFactor = 0.1f;
        juce::String presetExtension;
        bool hasPresets = true;
        float titleSize = 0.85f;
    };

    Mod_UnitPanelBase (int modId, ModDataHandler&);
    ~Mod_UnitPanelBase() override;

    /** Binds the unit's controls to its tree below modTree; every unit ends it with
        setTrkCtrlSeqPrm. */
    virtual void prepareParams (juce::ValueTree modTree, QoParamAttacher&) {}
    /** The rack was brought in line with an undo or redo step. */
    virtual void undoRedoTrigged() {}
    /** The unit is being deleted: close its editor window, if it has one. */
    virtual void closeAdvPanel() {}

    void enablementChanged() override {}
    bool canAcceptDragSrc (const SourceDetails&) override;
    void unitPaelIsDropped (const SourceDetails&) override;
    juce::String getDragSrcIdStr() override { return juce::String (modId); }
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& presetName) override;
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    juce::String getPresetFolderPath() override;
    void openPresetFolder() override;
    void setPresetFolderPath() override;
    /** The folder chooser's answer; an empty one (dismissed) keeps the folder. */
    void presetFolderChosen (const juce::File& folder);
    void deleteThisModule() override;

    /** Binds the control-sequencer track box to head + "0". */
    void setTrkCtrlSeqPrm (QoParamAttacher&);

    /** The head of the unit of modId, the type of its tree: the head of modId, except for the
        second macro unit (41), whose macros 5 to 8 have the heads of ModIds 44 to 47. */
    static juce::String unitHead (int modId);

    /** The ModId a drag description ("<ModId>_panel") names, or -1 when it names no unit panel. */
    static int modIdOfDragDescription (const juce::String& description);

    const int modId;
    juce::String prmHead;
    juce::ValueTree unitTree;

protected:
    /** Constructor maker: the head of modId, a fresh unit tree of that type, the title in the
        header, the unit colour on the strip, the width and the preset extension and switch. */
    void initUnitFrame (const UnitLook&);

    /** prepareParams maker: keeps the attacher's undo manager; adopts the child of modTree typed
        by the head as unitTree, or appends the fresh one without undo (an undo step recorded
        here would clear the redo history while the rack follows an undo). */
    void adoptUnitTree (juce::ValueTree modTree, QoParamAttacher&);

    /** prepareParams maker: "a0" to the power button (on by default) and "z0" to the minimise
        button (off by default), both with undo. */
    void bindFrameButtons (QoParamAttacher&);

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    ModDataHandler& modDataHandler;

private:
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_UnitPanelBase)
};
