#pragma once

#include "gui/base/ParamHeadHandler.h"
#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/rack/AddComp.h"
#include "gui/rack/QoRackPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class FxDataHandler;

/** The FX rack's model and the component its view scrolls: one unit panel per unit in chain
    order (empty entries where a stored text names no unit type), an insert slot in every gap,
    and the rack order string "F_Z0_b0" of the FX state tree, written without undo after every
    structural change and read back on every rebuild. It lays out nothing itself: the view places
    its children from slotRects. [message thread] */
class FX_CenterContent : public QoGuiBase,
                         public juce::MultiTimer,
                         public QoRackContext
{
public:
    enum TimerId { saveTimer = 0 };

    static constexpr int firstRebuildDelayMs = 500;
    static constexpr int minimiseSaveDelayMs = 50;

    /** Empty until the first rebuild, firstRebuildDelayMs later. */
    FX_CenterContent (QoRackPanelBase& parent, juce::AudioProcessorValueTreeState&, juce::ValueTree rackTree, FxDataHandler&,
                      QoParamAttacher&);
    ~FX_CenterContent() override;

    /** Writes "F_Z0_b0" from the panel list (empty entries give no token). */
    void saveRackState();
    /** Rebuilds every panel and insert slot from "F_Z0_b0", the main filter always among them;
        prunes the unit trees of units no longer in the rack and writes the text back in normal
        form. */
    void recallModuleState();
    /** Inserts a unit of fxId at insert index unless the rack holds one; relayouts, scrolls to it
        and saves in either case. */
    void addModule (int fxId, int index) override;
    /** Resets and removes every unit, then rebuilds the rack with the main filter alone. */
    void deleteAll() override;
    /** Panels enabled and insert slots shown by the rack power (on outside a rack view). */
    void checkRackPwrState();
    /** Recreates the insert slots: one more than the entries of the panel list. */
    void updateAddCompsSize();
    /** The unit panel factory: builds the panel of fxId from the table in FxUnitPanelFactory
        (an empty entry for an fxId outside 0 .. 42, or for the scope outside an editor), makes it a
        visible child, prepares it against rackTree, shows it un-minimised and puts it at index
        (-1 or any index outside the list appends). */
    void createFxUnitPanel (int fxId, int index);
    /** Resets the unit of fxId (defaults, power on, not minimised), removes its tree and panel,
        recreates the insert slots, relayouts and saves. Only the rack order is saved when the
        rack holds no such unit. */
    void removeUnit (int fxId);
    /** Moves the unit of fromFxId to the place of the unit of toFxId, relayouts and saves;
        nothing at all when the rack holds no unit of fromFxId. */
    void moveUnit (int fromFxId, int toFxId);

    /** The panel of fxId, or nullptr. */
    FX_UnitPanelBase* findPanel (int fxId) const;
    /** Stores the view's scroll position and lays the view out again. */
    void relayout();

    void timerCallback (int timerId) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void resized() override {}

    // QoRackContext
    bool isModulationRack() const override { return false; }
    std::vector<QoRackUnitPanelBase*> getUnitPanels() override;
    std::vector<int> getPresentUnitIds() override;
    void rackPwrStateChanged() override { checkRackPwrState(); }
    void unitsMinimisedChanged() override;

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    QoParamAttacher& attacher;
    /** One rectangle per layout slot (insert slot, entry, insert slot, ...), written by the view. */
    std::vector<juce::Rectangle<int>> slotRects;
    /** Width of a minimised unit and of an empty entry, as a share of the content height. */
    float minimisedWidthFactor = 0.132f;
    /** Width of the first insert slot, written by the view's layout. */
    int insertSlotWidth = 0;
    std::vector<std::unique_ptr<AddComp>> addComps;
    /** The panels in chain order; entries may be null (empty entries). */
    juce::OwnedArray<FX_UnitPanelBase> unitPanels;
    juce::ValueTree rackTree;
    const juce::Identifier rackOrderId { "F_Z0_b0" };
    FxDataHandler& fxData;
    QoRackPanelBase& parentRack;

private:
    void removeAllPanels();
    void pruneStaleUnitTrees (int numEntries);

    QoDelayedCall firstRebuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CenterContent)
};
