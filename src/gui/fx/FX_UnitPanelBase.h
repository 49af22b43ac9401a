#pragma once

#include "gui/base/ParamHeadHandler.h"
#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/rack/QoRackUnitPanelBase.h"

class FxDataHandler;

/** The base of every FX unit panel (FxId 0 to 42): the unit's type, parameter head and unit tree
    (its child of the FX state tree), power and minimise behaviour, reordering by dropping one unit
    on another, the FX unit preset format and folder, and "Delete This Module".

    Writing a panel: its constructor sets head, presetExtension, unitTree (a new tree typed head),
    widthFactor and its title, and binds nothing; its prepareParams adopts the unit tree
    (adoptUnitTree), binds power and minimise (bindPowerAndMinimise), then its controls, appends
    its modulation slots to the preset exclusions, binds the track (setTrkCtrlSeqPrm) and ends
    with refreshPowerSoon(). Its initialize() writes its defaults from the same control rows
    (FxUnitDefaults.h); its value texts are made of the number forms in FxValueText.h; its row in
    the table of FxUnitPanelFactory.cpp builds it. [message thread] */
class FX_UnitPanelBase : public QoRackUnitPanelBase,
                         private juce::Value::Listener
{
public:
    static constexpr int numDragIds = 43;
    static constexpr int powerRefreshDelayMs = 100;

    FX_UnitPanelBase (int fxId, FxDataHandler& fxData);
    ~FX_UnitPanelBase() override;

    /** Binds the track box to the unit tree's head + "0". */
    void setTrkCtrlSeqPrm (QoParamAttacher&);

    /** Finds or creates the unit tree in rackTree and binds the controls. */
    virtual void prepareParams (juce::ValueTree, QoParamAttacher&) {}

    /** Whether a drag description names another FX unit: its last six characters are "_panel"
        and its leading integer (atoi rule) is one of acceptedDragIds and not this unit's. */
    bool acceptsDragDescription (const juce::String& description) const;
    /** acceptsDragDescription, for a drag that comes from the FX unit panel it names, under the
        same editor. */
    bool canAcceptDragSrc (const SourceDetails&) override;
    /** Moves the dropped unit to this unit's place and saves the rack order. */
    void unitPaelIsDropped (const SourceDetails&) override;
    juce::String getDragSrcIdStr() override { return juce::String (fxId); }

    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name) override;
    void loadUnitStateFromVt (const juce::ValueTree& preset) override;
    /** The unit preset folder setting of the editor's processor; empty outside an editor. */
    juce::String getPresetFolderPath() override;
    /** Opens the folder in the file browser through the editor's shell-free opener; nothing when
        the folder does not exist. */
    void openPresetFolder() override;
    void setPresetFolderPath() override;
    /** The chooser's answer: a chosen folder becomes the preset folder and, in an editor, the
        stored setting; an empty one changes nothing. */
    void presetFolderChosen (const juce::File& folder);
    /** Removes the unit from the rack once the call that asked for it (the unit menu) has
        returned. */
    void deleteThisModule() override;

    const int fxId;
    /** The parameter-ID head: the table's FX head of fxId ("M_A0_" for the main filter). */
    juce::String head;
    juce::ValueTree unitTree;
    /** The unit numbers that may be dropped here: 0 .. 42. */
    juce::Array<int> acceptedDragIds;
    FxDataHandler& fxData;

protected:
    /** Makes unitTree rackTree's child of type head: the existing one, else appends its own tree
        (without undo). */
    void adoptUnitTree (juce::ValueTree rackTree);
    /** Power to head + "a0" (default on) and minimise to head + "z0" (default off), with undo. */
    void bindPowerAndMinimise (QoParamAttacher&);
    /** onoffButtonStateChange() in powerRefreshDelayMs, unless the panel is gone by then. */
    void refreshPowerSoon();
    /** The unit's preset extension, its head, a new unit tree of that type, its title (theme
        colours 6 and 8 at titleSize) and its width factor: the first lines of a panel's
        constructor. */
    void setUnitIdentity (const juce::String& extension, const juce::String& title, float titleSize, float width);

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;

private:
    void minimiseClicked();
    void valueChanged (juce::Value&) override;

    std::unique_ptr<juce::FileChooser> folderChooser;
    QoDelayedCall powerRefresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_UnitPanelBase)
};
