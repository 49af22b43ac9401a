#pragma once

#include "gui/base/CtrlSeqTarget.h"
#include "gui/base/DdComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoGuiContracts.h"
#include "gui/laf/QoCLAF_IconLabels.h"
#include "gui/laf/QoCLAF_PopupMenus.h"
#include "gui/laf/buttons/QoCLAF_SvgButton.h"

#include <array>
#include <vector>

/** The back-most child of a rack unit: draws the strip, body and separator the frame lays out,
    and the white outline while a unit is dragged over it. Clicks and drags on it go to the frame.
    [message thread] */
class QoUnitBgPanel : public juce::Component
{
public:
    QoUnitBgPanel();
    ~QoUnitBgPanel() override;

    void setChrome (const std::array<juce::Path, 4>& paths, juce::Colour stripColour, juce::Colour bodyColour);
    void dragEnterFlag (bool);
    void hideHighlight();
    bool isHighlightShown() const { return highlight.isVisible(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    juce::DrawableComposite composite;
    std::array<juce::DrawablePath, 4> drawables;
    juce::DrawablePath highlight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoUnitBgPanel)
};

/** The frame of every rack unit (modulators and FX units): the side strip with power and minimise
    toggles, the vertical title, the modulation drag item and the control-sequencer track box; the
    body behind the unit's controls; dragging the strip to reorder units; the unit menu with the
    unit presets. Subclasses build their controls in contentBounds and fill in the hooks.
    [message thread] */
class QoRackUnitPanelBase : public QoGuiBase,
                            public juce::DragAndDropTarget,
                            public QoRackUnitContext
{
public:
    enum MenuId
    {
        saveId = 1000,
        saveAsId = 1001,
        openFolderId = 1002,
        setFolderId = 1003,
        initializeId = 1004,
        deleteId = 1005
    };

    /** How a save-as choice ended. */
    enum class SaveAsResult { nothing, permissionDenied, askOverwrite, written, writeFailed };

    static constexpr int dragDelayMs = 41;

    QoRackUnitPanelBase();
    ~QoRackUnitPanelBase() override;

    virtual void initialize() {}
    virtual void syncValueTreeNotifyListeners (const juce::ValueTree& src, juce::ValueTree& dst);
    virtual float getWidthFactor() const { return widthFactor; }
    virtual void minimizedButtonClicked() {}

    bool isInterestedInDragSource (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;

    virtual bool canAcceptDragSrc (const SourceDetails&) { return false; }
    virtual void unitPaelIsDropped (const SourceDetails&) {}
    virtual juce::String getDragSrcIdStr() { return {}; }
    void ctrlSqTargetIsChanged() override {}

    /** Shows the unit menu at the pointer, in the editor; nothing without one. */
    virtual void openPanelMenu (juce::Component* target, const juce::MouseEvent&);
    /** The unit menu; refills presetPaths. */
    virtual juce::PopupMenu getMyPanelMenu (bool);
    /** Acts on a chosen unit-menu id (below 1: dismissed). */
    void panelMenuResult (int id);

    virtual std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& name);
    virtual void presetLoadHandler (int index);
    virtual void loadUnitStateFromVt (const juce::ValueTree&) {}
    virtual juce::String getPresetFolderPath() { return {}; }
    virtual void openPresetFolder() {}
    virtual void setPresetFolderPath() {}
    virtual void onoffButtonStateChange() {}
    virtual void deleteThisModule() {}

    void calloutBoxButtonIsClicked (int index) override;
    /** 1000 overwrites the current preset file; anything else asks for a file name. */
    void savePreset (int mode);
    /** Writes the preset into the file the save-as dialog returned. Unless overwriteConfirmed, a
        name that exists only once the extension is appended is asked about again first, with the
        overwrite question ("Overwrite" then writes it). */
    SaveAsResult saveAsChosen (const juce::File& chosen, bool overwriteConfirmed = false);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    /** Whether a drag of the event may start a rack drag: inside the strip above its bottom square
        and the title's bottom edge, after the button was down at least dragDelayMs. */
    bool isRackDragStart (const juce::MouseEvent&) const;

    void initLabel (juce::Label&, juce::String text, juce::Colour background, juce::Colour textColour, float fontSize);
    void initPowerButton (juce::TextButton&, juce::String text, juce::Colour c1, juce::Colour c2, juce::Colour c3,
                          juce::Colour c4);
    void initShowHideButton (juce::TextButton&, juce::String text, juce::Colour c1, juce::Colour c2, juce::Colour c3,
                             juce::Colour c4);
    void updateSideWidgetBgColor();
    void resizedGlobalItems();

    const std::array<juce::Path, 4>& getChromePaths() const noexcept { return chromePaths; }
    juce::Rectangle<float> getSideStripBounds() const noexcept { return sideStripBounds; }
    QoUnitBgPanel& getBgPanel() noexcept { return unitBgPanel; }
    const juce::StringArray& getPresetPaths() const noexcept { return presetPaths; }
    const juce::String& getCurPresetPath() const noexcept { return curPresetPath; }

protected:
    juce::SharedResourcePointer<QoCLAF_SvgButtonNoBg> svgButtonLaf;
    juce::SharedResourcePointer<QoCLAF_VerticalLabel> verticalLabelLaf;
    juce::SharedResourcePointer<QoCLAF_PopupMenu> popupMenuLaf;

public:
    juce::Rectangle<int> contentBounds;

protected:
    juce::Rectangle<float> sideStripBounds;

public:
    juce::Colour sideWidgetBgColor;
    juce::Colour unitBodyColor;

private:
    std::array<juce::Path, 4> chromePaths;

public:
    QoUnitBgPanel unitBgPanel;
    juce::TextButton powerButton;
    juce::TextButton minimizeButton;
    juce::Label titleLabel;
    CtrlSeqTarget ctrlSeqTarget;
    DdItem ddItem;
    bool ddItemHidden = false;
    float sideWidthFactor = 0.1285f;
    float widthFactor = 0.1f;
    bool isDragOver = false;
    bool notDeletable = false;

protected:
    std::unique_ptr<juce::FileChooser> presetChooser;

public:
    bool hasPresetMenu = true;

protected:
    juce::StringArray presetPaths;
    juce::String presetFolderPath;
    juce::String presetExtension;
    juce::String curPresetPath;
    std::vector<juce::String> excludedPresetKeys;
    juce::UndoManager* undoManager = nullptr;

private:
    /** Asks before overwriting: the current preset file, or saveAsTarget when not empty. */
    void showOverwriteQuestion (const juce::File& saveAsTarget);
    void openSaveAsDialog();
    void reportSaveFailure (const juce::File&);

    juce::File pendingSaveAsFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoRackUnitPanelBase)
};
