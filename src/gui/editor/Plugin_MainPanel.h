#pragma once

#include "gui/base/QoBgComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/editor/MasterPanel.h"
#include "gui/editor/Vorbel4_MenuPanel.h"
#include "gui/editor/Vorbel4_TooltipPanel.h"
#include "gui/fx/FX_MainPanel.h"

#include <array>

/** The editor's whole content, laid out once for 1160 x 760 and scaled as a whole by the
    editor. It draws the section plates as vector layers and the header texts as glyph outlines,
    holds the top bar, the master section and the tooltip line, keeps the places of the filter
    section, the control-sequencer strip and both racks, and hosts at most one editor window over
    the upper row. [message thread] */
class Plugin_MainPanel : public QoGuiBase,
                         public QoMainPanelContext
{
public:
    /** The editor windows that can lie over the upper row, one slot each. */
    enum EditorWindowSlot { stepSeqWindow, shaperWindow, trigSeqWindow, numEditorWindowSlots };

    static constexpr int numBgLayers = 14;

    Plugin_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree filterMainTree,
                      juce::ValueTree mainTree, QoParamAttacher& attacher, juce::ValueTree fxTree,
                      FxDataHandler& fxData);
    ~Plugin_MainPanel() override;

    void resized() override;

    /** Rebuilds the plates from the stored areas: three upper plates, or one outlined plate
        while an editor window is open; the two rack plates in both views. */
    void updateBgPath();

    /** Puts window into its slot above everything, on the editor-window area, and switches the
        background to the window view. Whoever opens one closes the others first. */
    void openEditorWindow (EditorWindowSlot, std::unique_ptr<juce::Component> window);
    /** Removes and destroys the slot's window (if any) and restores the normal view. */
    void closeEditorWindow (EditorWindowSlot);
    juce::Component* getEditorWindow (EditorWindowSlot slot) const { return editorWindows[(size_t) slot].get(); }

    /** A state or preset was loaded: an open editor window belongs to the old state, and the FX
        rack rebuilds from the loaded order and applies the loaded rack power. */
    void presetChanged();

    juce::Component& getMainPanelComponent() override { return *this; }
    const juce::PopupMenu& getAssignMenu() override { return assignMenu; }

    Vorbel4_MenuPanel& getMenuPanel() noexcept { return menuPanel; }
    MasterPanel& getMasterPanel() noexcept { return masterPanel; }
    Vorbel4_TooltipPanel& getTooltipPanel() noexcept { return tooltipPanel; }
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

private:
    bool hasOpenEditorWindow() const;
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

    // Filled by the modulation rack once it stands in its place.
    juce::PopupMenu assignMenu;
    QoFilterSectionContext* filterSection = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_MainPanel)
};
