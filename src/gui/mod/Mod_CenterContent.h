#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/mod/Mod_UnitPanelBase.h"
#include "gui/rack/AddComp.h"
#include "gui/rack/QoRackPanelBase.h"
#include "model/mod/ModDataHandler.h"

#include <memory>
#include <vector>

/** The modulation rack's model and scrolled content: the unit panels in rack order with an insert
    slot before, between and after them. It keeps the rack order text "M_Z0_b0" of "modmain" in
    step with the units, rebuilds the rack from it after a preset load and after undo or redo,
    adds and deletes units, applies the rack power and keeps the assign menu of the modulatable
    knobs. The frame (Mod_MainPanel) lays its children out. [message thread] */
class Mod_CenterContent : public QoGuiBase,
                          public juce::MultiTimer,
                          public QoRackContext
{
public:
    enum TimerId { saveTimer = 0, menuTimer = 1 };
    static constexpr int saveDelayMs = 10;
    static constexpr int minimiseSaveDelayMs = 50;
    static constexpr int menuDelayMs = 100;
    static constexpr int firstRecallDelayMs = 500;
    static constexpr float minimisedWidthFactor = 0.132f;
    static inline const juce::Identifier rackOrderId { "M_Z0_b0" };

    Mod_CenterContent (QoRackPanelBase& rackPanel, juce::ValueTree modTree, ModDataHandler&, QoParamAttacher&);
    ~Mod_CenterContent() override;

    void mouseDown (const juce::MouseEvent&) override {}
    void resized() override {}
    void timerCallback (int timerId) override;

    /** Writes the rack order text from the units (only when it changes). */
    void saveRackState();
    /** Rebuilds every unit from the rack order text, keeping the values their trees hold, and
        removes unit trees no unit shows. */
    void recallModuleState();
    /** After an undo or redo: deletes the units the text no longer names, creates the ones it
        names anew and puts the units in its order. It writes nothing undoable, so the redo
        history stays as the undo manager left it. */
    void undoRedoTriggered();
    /** Inserts a new unit of modId at the slot index (one undo step), unless the rack holds one;
        then scrolls it into view and saves. */
    void addModule (int modId, int position) override;
    /** Resets and removes one unit, with its tree, as one undo step. */
    void deleteModule (int modId, bool save);
    void deleteAll() override;
    /** Enables the units and shows the insert slots while the rack power is on. */
    void checkRackPwrState();
    void updateAddCompsSize();
    void updateAssignMenu();
    /** The factory: builds the unit of modId, binds it to "modmain", resets it to its defaults
        when initialise, and inserts it before position (-1 or beyond: appends). */
    void createModUnitPanel (int modId, int position, bool initialise);
    /** A unit dropped on another: moves the dragged one to the target's place and saves. */
    void moveUnitOnto (int draggedModId, int targetModId);
    /** Saves the rack order delayMs from now; a burst of requests saves once. */
    void scheduleSave (int delayMs) { startTimer (saveTimer, delayMs); }
    /** Makes a save still waiting now, so that it belongs to the gesture that asked for it: once
        an undo has restored the text, a late save would write the undone units back. */
    void saveNowIfScheduled();

    // QoRackContext
    bool isModulationRack() const override { return true; }
    std::vector<QoRackUnitPanelBase*> getUnitPanels() override;
    std::vector<int> getPresentUnitIds() override;
    void rackPwrStateChanged() override { checkRackPwrState(); }
    void unitsMinimisedChanged() override;

    const juce::OwnedArray<Mod_UnitPanelBase>& getUnits() const noexcept { return unitPanels; }
    Mod_UnitPanelBase* findUnit (int modId) const;
    /** Scrolls the frame's viewport so that the unit of modId is in view. */
    void scrollToUnit (int modId);
    const juce::PopupMenu& getAssignMenu() const noexcept { return assignMenu; }
    juce::String getRackText() const { return modTree[rackOrderId].toString(); }
    const std::vector<std::unique_ptr<AddComp>>& getAddComps() const noexcept { return addComps; }

    /** Filled by the frame's layout: one rectangle per slot and unit in strip order. */
    juce::RectangleList<int> slotRects;
    int addCompWidth = 0;

private:
    void relayout();
    void removeUnitPanel (int index);
    /** Removes the unit trees of "modmain" that are typed by a modulator head no unit has. */
    void removeStaleUnitTrees();
    void writeRackText (const juce::String& text, juce::UndoManager*);

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    QoParamAttacher& paramAttacher;
    std::vector<std::unique_ptr<AddComp>> addComps;
    juce::OwnedArray<Mod_UnitPanelBase> unitPanels;
    juce::ValueTree modTree;
    ModDataHandler& modDataHandler;
    QoRackPanelBase& rackPanel;
    juce::PopupMenu assignMenu;
    QoDelayedCall firstRecall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_CenterContent)
};
