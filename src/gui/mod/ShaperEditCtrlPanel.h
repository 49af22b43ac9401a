#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/buttons/QoCLAF_ArrowButton.h"
#include "gui/laf/buttons/QoCLAF_CtrlPanelButton.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/RndButton.h"

#include <memory>
#include <vector>

/** The preset bar of the shaper's and the step sequencer's editor windows: the dice (randomise;
    right-click or Ctrl-click: initialise), "<" "Preset" ">" and "Save" / "Save as". Presets are
    the files with presetExtension in the unit-preset folder and its sub-folders. It works on the
    window around it: a Shaper_AdvancedPanel (shape mode) or else a StepSeq_AdvancedPanel (step
    mode). [message thread] */
class ShaperEditCtrlPanel : public QoGuiBase
{
public:
    enum SaveMode { overwriteMode = 1000, saveAsNewMode = 1001 };

    ShaperEditCtrlPanel();
    ~ShaperEditCtrlPanel() override;

    void resized() override;
    void handleCommandMessage (int commandId) override { savePreset (commandId); }

    /** 1000 writes over the current preset (through a temporary file, a failure reported); any
        other mode, or 1000 without a current preset, asks for a new file. */
    void savePreset (int mode);
    /** The save dialog's answer (an empty file: cancelled). */
    void saveAsChosen (const juce::File& chosen);
    void openOverWritePresetWndw();
    void updatePresetFolderPath();
    /** Loads entry index of the last list. */
    void presetLoadHandler (int index);
    /** Rebuilds presetFiles for the folder into menu: sub-folders first (as sub-menus, each
        walked the same way, by full path ignoring case), then the folder's own presets; item id
        k + 1 names presetFiles[k]; the first current preset is ticked. */
    void addFilesToMenu2 (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& currentPath);
    /** Rebuilds the list from the preset folder. */
    juce::PopupMenu buildPresetList();
    /** "<" (direction -1) or ">" (+1): the neighbour of the current preset, wrapping. */
    void stepPreset (int direction);
    /** 0 randomises, 1 initialises. */
    void triggerCtrlCommand (int command);

    RndButton diceButton;
    juce::TextButton presetButton, prevButton, nextButton, saveButton, saveAsButton;
    int modId = 0;
    juce::String presetExtension;
    juce::String presetFolderPath;
    juce::String currentPresetPath;
    const std::vector<juce::String>& getPresetFiles() const noexcept { return presetFiles; }

private:
    void setUpButton (juce::TextButton&, const juce::String& text, bool icon, const juce::String& tooltip, int edges);
    void showPresetMenu();
    void reportPermissionDenied();
    std::unique_ptr<juce::XmlElement> ownerContent (const juce::String& name);

    juce::SharedResourcePointer<QoCLAF_CtrlPanelButton> ctrlPanelLaf;
    juce::SharedResourcePointer<QoCLAF_DirButtonNoBg> dirButtonLaf;
    juce::SharedResourcePointer<QoCLAF_ArrowButton> arrowLaf;
    bool currentPresetMarked = false;
    std::vector<juce::String> presetFiles;
    juce::StringArray visitedFolders;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperEditCtrlPanel)
};
