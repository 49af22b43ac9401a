#pragma once

#include "gui/base/ParamHeadHandler.h"
#include "gui/base/QoBgComp.h"
#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/mod/ShapeEditPanel.h"
#include "gui/mod/ShaperEditCtrlPanel.h"
#include "gui/mod/ShaperPosPanel.h"
#include "gui/mod/addDelButtonOption.h"

/** The large editing view of one shaper unit (ModId 28 to 31), lying over the filter section:
    the shape editor, its preset bar, the playback-position bar, the add-point mode with its help
    line and a Close button bound to the unit property head + "w0", which the unit panel's "Open"
    toggle shares. [message thread] */
class Shaper_AdvancedPanel : public QoGuiBase
{
public:
    Shaper_AdvancedPanel (int modId, ModDataHandler&);
    ~Shaper_AdvancedPanel() override;

    /** Binds the window to the unit tree: the shape editor to its "editorvt" child (created
        without undo when missing), Close to head + "w0" and the mode to head + "v0" (with undo). */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&);

    void resized() override;

    ShapeEditPanel& getShapeEditor() noexcept { return shapeEditor; }
    ShaperEditCtrlPanel& getPresetBar() noexcept { return presetBar; }
    ShaperPosPanel& getPositionBar() noexcept { return positionBar; }
    addDelButtonOption& getModeOption() noexcept { return modeOption; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::Label& getHelpLine() noexcept { return helpLine; }

    const int modId;
    const juce::String head;

private:
    /** Removes and deletes this window through the main panel around it; it is gone on return. */
    void closeWindow();

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    juce::SharedResourcePointer<QoCLAF_LabelNoBg> labelLaf;
    juce::SharedResourcePointer<QoCLAF_LfoButton> closeLaf;
    QoBgComp background;
    juce::Label helpLine;
    ShapeEditPanel shapeEditor;
    juce::TextButton closeButton;
    ShaperEditCtrlPanel presetBar;
    ShaperPosPanel positionBar;
    addDelButtonOption modeOption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Shaper_AdvancedPanel)
};
