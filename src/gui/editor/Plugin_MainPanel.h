#pragma once

#include "gui/base/QoBgComp.h"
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
    holds the top bar, the master section and the tooltip line, keeps the places of the filter
    section, the control-sequencer strip and both racks, and hosts at most one editor window over
    the upper row. [message thread] */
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

    Plugin_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterMainTree,
                      juce::ValueTree mainTree, QoParamAttacher& attacher, juce::ValueTree modTree,
                      ModDataHandler& modData, juce::ValueTree trigseqTree, GateCtrlSeqData& ctrlSeqData,
                      juce::ValueTree fxTree, FxDataHandler& fxData);
    ~Plugin_MainPanel() override;

    void resized() override;

    /** Rebuilds the plates from the stored areas: three upper plates, or one outlined plate
        while an editor window is open; the two rack plates in both views. */
    void updateBgPath();

    /** Puts window into its slot above everything, on the editor-window area, and switches the
        background to the window view. Whoever opens one closes the others first. */
    void openEditorWindow (EditorWindowSlot, std::unique_ptr<juce::Component> window);
    /** Removes and destroys the slot's window (if any) and restores the normal view, the filter
        section shown again. */
    void closeEditorWindow (EditorWindowSlot);
    juce::Component* getEditorWindow (EditorWindowSlot slot) const { return editorWindows[(size_t) slot].get(); }

    /** A state or preset was loaded: the step-sequence and shaper windows close (the grid
        window is the sequencer's to keep or close), both racks rebuild themselves from the
        loaded trees and apply the loaded rack power (the FX rack's also enables the filter
        section), and 100 ms later the control sequencer refreshes. */
    void presetChanged();
    /** A pattern was copied onto another: the sequencer's preview and open grid window reload. */
    void updateCtrlSeqDisp();
    /** "Initialize All Param Values": one undo transaction that closes every editor window,
        empties both racks and resets the control sequencer. */
    void initall();
    /** Randomises (mode 0) or clears (mode 1) the 16 steps (value, shape, link) of the
        step-sequencer unit modId, through the undo manager; nothing while it is not in the rack. */
    void trigRndRstStepSeq (int mode, int modId);

    // QoCtrlSeqDisplayContext
    void ctrlSeqPatternChanged() override;

    juce::Component& getMainPanelComponent() override { return *this; }
    const juce::PopupMenu& getAssignMenu() override { return modRack.getContent().getAssignMenu(); }

    Vorbel4_MenuPanel& getMenuPanel() noexcept { return menuPanel; }
    MasterPanel& getMasterPanel() noexcept { return masterPanel; }
    Vorbel4_TooltipPanel& getTooltipPanel() noexcept { return tooltipPanel; }
    Mod_MainPanel& getModRack() noexcept { return modRack; }
    TrigSeqPanel& getCtrlSeqPanel() noexcept { return ctrlSeqPanel; }
    FX_MainPanel& getFxRack() noexcept { return fxRack; }
    const juce::DrawablePath& getBgLayer (int layer) const { return bgPaths[(size_t) (layer - 1)]; }
    const juce::DrawablePath& getTitlePath() const noexcept { return titlePath; }

    /** Where the sections not built yet will stand. */
    juce::Rectangle<int> getFilterBounds() const noexcept { return filterBounds; }
    juce::Rectangle<int> getCtrlSeqBounds() const noexcept { return ctrlSeqBounds; }
    juce::Rectangle<int> getModRackBounds() const noexcept { return modRackBounds; }
    juce::Rectangle<int> getFxRackBounds() const noexcept { return fxRackBounds; }
    juce::Rectangle<int> getAdvPanelArea() const noexcept { return advPanelArea; }
    float getSectionPad() const noexcept { return sectionPad; }

    /** The filter section, or nullptr while none stands in its place. */
    QoFilterSectionContext* getFilterSection() const noexcept { return filterSection; }

    /** Builds the filter section in its place on the "filtermain" tree; the editor calls it once,
        right after building the panel. */
    void buildFilterSection (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterMainTree,
                             QoParamAttacher& attacher, FilterEngineData& filterData);

private:
    bool hasOpenEditorWindow() const;
    /** The preview redrawn and an open grid window reloaded from the tree. */
    void refreshCtrlSeq();
    void layOutHeaderTexts (juce::Rectangle<int> titleBox, juce::Rectangle<int> makerBox, int headerHeight);
    void setLayer (int layer, const juce::Path&, juce::Colour);

    juce::Rectangle<int> advPanelArea;
    juce::Rectangle<float> upperRowArea, filterArea, ctrlSeqArea, masterArea, modRackArea, fxRackArea;
    juce::Rectangle<int> filterBounds, ctrlSeqBounds, modRackBounds, fxRackBounds;
    float sectionPad = 0.0f;

    std::array<juce::DrawablePath, numBgLayers> bgPaths;
    juce::DrawableComposite bgDrawable;
    juce::DrawablePath titlePath;
    QoBgComp bgComp;

    MasterPanel masterPanel;
    Vorbel4_TooltipPanel tooltipPanel;
    Vorbel4_MenuPanel menuPanel;
    FX_MainPanel fxRack;
    std::array<std::unique_ptr<juce::Component>, numEditorWindowSlots> editorWindows;
    Mod_MainPanel modRack;
    TrigSeqPanel ctrlSeqPanel;
    QoParamAttacher& paramAttacher;
    juce::Random stepRandom;

    QoFilterSectionContext* filterSection = nullptr;
    std::unique_ptr<Filter_MainPanel> filterMainPanel;
    QoDelayedCall ctrlSeqRefreshCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_MainPanel)
};
