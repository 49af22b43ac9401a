#pragma once

#include "gui/base/QoBgComp.h"
#include "gui/base/QoGestureTransactions.h"
#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/ctrlseq/TrigSeqPanel.h"
#include "gui/editor/MasterPanel.h"
#include "gui/editor/Vorbel4_MenuPanel.h"
#include "gui/editor/Vorbel4_TooltipPanel.h"
#include "gui/filter/Filter_MainPanel.h"
#include "gui/fx/FX_MainPanel.h"
#include "gui/mod/Mod_MainPanel.h"

#include <array>

/** The editor's whole content, laid out once for 1160 x 760 and scaled as a whole by the
    editor. It draws the section plates as vector layers and the header texts as glyph outlines,
    holds every section (filter, modulation rack, FX rack, master, control sequencer, tooltip line
    and top bar) and hosts at most one editor window over the upper row. Each mouse press in it
    begins a new undo step. [message thread] */
class Plugin_MainPanel : public QoGuiBase,
                         public QoMainPanelContext,
                         public QoCtrlSeqDisplayContext
{
public:
    /** The editor windows that can lie over the upper row, one slot each. */
    enum EditorWindowSlot { stepSeqWindow, shaperWindow, trigSeqWindow, numEditorWindowSlots };

    static constexpr int numBgLayers = 14;
    /** After a state load, the control sequencer refreshes once the loaded values have arrived. */
    static constexpr int ctrlSeqRefreshDelayMs = 100;

    /** Builds every section on the processor's parameter state, its five state trees and four data
        models; the top bar's Undo and Redo follow canUndo and canRedo. */
    Plugin_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterMainTree, juce::ValueTree modTree,
                      juce::ValueTree fxTree, juce::ValueTree trigSeqTree, FilterEngineData& filterData,
                      ModDataHandler& modData, FxDataHandler& fxData, GateCtrlSeqData& ctrlSeqData,
                      juce::Value canUndo, juce::Value canRedo, QoParamAttacher& attacher, juce::ValueTree mainTree);
    ~Plugin_MainPanel() override;

    void resized() override;

    /** Rebuilds the plates from the stored areas: three upper plates, or one outlined plate
        while an editor window is open; the two rack plates in both views. */
    void updateBgPath();

    /** Puts window into its slot above everything, on the editor-window area, hides the filter
        section and switches the background to the window view. Whoever opens one closes the
        others first. */
    void openEditorWindow (EditorWindowSlot, std::unique_ptr<juce::Component> window);
    /** Removes and destroys the slot's window (if any), rebuilds the background and shows the
        filter section again unless another window still covers its place. */
    void closeEditorWindow (EditorWindowSlot);
    juce::Component* getEditorWindow (EditorWindowSlot slot) const { return editorWindows[(size_t) slot].get(); }

    /** A state or preset was loaded: the shaper and step-sequence windows close (the grid
        window is the sequencer's to keep or close), both racks rebuild themselves from the
        loaded trees and apply the loaded rack power, 100 ms later the control sequencer
        refreshes, and the filter section is enabled by the FX rack's power. */
    void presetChanged();
    /** The processor asks for the sequencer's display: its preview and open grid window reload
        at once, and the filter section follows the FX rack's power. */
    void updateCtrlSeqDisp();
    /** "Initialize All Param Values": in a new undo transaction, closes every editor window,
        empties both racks, then resets the control sequencer, the master knobs and the filter
        section through their controls. The master lock, the filter power and mix, the dual
        filter's poles and the 3BP LFO's clock type keep their values. */
    void initall();
    /** Randomises (mode 0) or clears (mode 1) the 16 steps (value, shape, link) of the
        step-sequencer unit modId, through the undo manager; nothing while it is not in the rack. */
    void trigRndRstStepSeq (int mode, int modId);

    // QoCtrlSeqDisplayContext
    void ctrlSeqPatternChanged() override;

    juce::Component& getMainPanelComponent() override { return *this; }
    const juce::PopupMenu& getAssignMenu() override { return modRack.getContent().getAssignMenu(); }

    Filter_MainPanel& getFilterPanel() noexcept { return filterPanel; }
    Mod_MainPanel& getModRack() noexcept { return modRack; }
    FX_MainPanel& getFxRack() noexcept { return fxRack; }
    MasterPanel& getMasterPanel() noexcept { return masterPanel; }
    TrigSeqPanel& getCtrlSeqPanel() noexcept { return ctrlSeqPanel; }
    Vorbel4_TooltipPanel& getTooltipPanel() noexcept { return tooltipPanel; }
    Vorbel4_MenuPanel& getMenuPanel() noexcept { return menuPanel; }
    const juce::DrawablePath& getBgLayer (int layer) const { return bgPaths[(size_t) (layer - 1)]; }
    const juce::DrawablePath& getTitlePath() const noexcept { return titlePath; }
    const QoBgComp& getBgComp() const noexcept { return bgComp; }

    juce::Rectangle<int> getAdvPanelArea() const noexcept { return advPanelArea; }
    float getSectionPad() const noexcept { return sectionPad; }

    /** The filter section, as the FX rack reaches it. */
    QoFilterSectionContext* getFilterSection() noexcept { return &filterPanel; }

private:
    bool hasOpenEditorWindow() const;
    /** The strip's refresh after a load, then the preview and an open grid window reloaded. */
    void refreshCtrlSeq();
    void enableFilterByFxRackPower();
    void layOutHeaderTexts (juce::Rectangle<int> titleBox, juce::Rectangle<int> makerBox, int headerHeight);
    void setLayer (int layer, const juce::Path&, juce::Colour);

    QoParamAttacher& attacher;
    juce::Rectangle<int> advPanelArea;
    juce::Rectangle<float> upperRowArea, filterArea, ctrlSeqArea, masterArea, modRackArea, fxRackArea;
    float sectionPad = 0.0f;

    std::array<juce::DrawablePath, numBgLayers> bgPaths;
    juce::DrawableComposite bgDrawable;
    juce::DrawablePath titlePath;
    QoBgComp bgComp;
    Filter_MainPanel filterPanel;
    Mod_MainPanel modRack;
    FX_MainPanel fxRack;
    MasterPanel masterPanel;
    TrigSeqPanel ctrlSeqPanel;
    Vorbel4_TooltipPanel tooltipPanel;
    Vorbel4_MenuPanel menuPanel;
    std::array<std::unique_ptr<juce::Component>, numEditorWindowSlots> editorWindows;
    juce::Random stepRandom;
    QoGestureTransactions gestureTransactions;
    QoDelayedCall ctrlSeqRefreshCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_MainPanel)
};
