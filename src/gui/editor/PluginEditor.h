#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/base/QoGuiContracts.h"
#include "gui/base/QoMessageWindow.h"
#include "gui/base/QoBgComp.h"
#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/editor/Plugin_MainPanel.h"
#include "gui/laf/QoCLAF_Base.h"
#include "model/mod/ModSrcHandler.h"
#include "processor/QoMainMenuHandler.h"

class QOVorbel4AudioProcessor;

/** The plug-in's editor window. It shows the fixed 1160 x 760 content scaled as a whole to the
    window, keeps the scale in the user settings, loads dropped preset files, carries the
    whole-plug-in preset operations and the main menu's commands, and holds the one message
    window shown over everything. Panels find it among their parents. [message thread] */
class QOVorbel4AudioProcessorEditor : public QoMainMenuHandler,
                                      public juce::AudioProcessorEditor,
                                      public juce::FileDragAndDropTarget,
                                      public juce::DragAndDropContainer,
                                      public QoEditorContext
{
public:
    static constexpr int baseWidth = 1160;
    static constexpr int baseHeight = 760;
    static constexpr float aspectRatio = (float) baseWidth / (float) baseHeight;
    static constexpr float minScale = 0.55f, maxScale = 4.0f;

    /** Commands of the menus and the top bar; every other id of 0 or more is a preset-menu item. */
    enum Command
    {
        saveOverCommand = 100000001,
        saveAsCommand = 100000002,
        initAllCommand = 100000003,
        setPresetFolderCommand = 100000006,
        openPresetFolderCommand = 100000007,
        homePageCommand = 100000008,
        manualPageCommand = 100000009,
        bugReportCommand = 100000010,
        aboutCommand = 100000013,
        resetWindowSizeCommand = 100000014,
        firstZoomCommand = 100000019, ///< "50%"; each next id adds 10 %
        lastZoomCommand = 100000034   ///< "200%"
    };

    /** host is the host the editor opens in, as JUCE detects it: every host may resize the
        window but FL Studio, in which only the resize corner does. */
    explicit QOVorbel4AudioProcessorEditor (QOVorbel4AudioProcessor&,
                                            juce::PluginHostType::HostType host = juce::PluginHostType().type);
    ~QOVorbel4AudioProcessorEditor() override;

    // Commands and menus.
    void menuItemSelected (int commandId) override;
    /** The main menu, opened at the top bar's Menu button. */
    void openMyPluginMenu (juce::Button& menuButton);
    static juce::PopupMenu makeMainMenu();
    juce::PopupMenu::Options makeMainMenuOptions (juce::Button& menuButton);
    /** The preset menu, opened at the top bar's preset-name button; nothing while the preset
        folder setting is empty. */
    void openPresetMenu (juce::Button& presetNameButton);
    /** The window size of a zoom command: its factor times the design size, truncated. */
    static juce::Rectangle<int> zoomSize (int zoomCommand);
    /** What opens the preset folder in the file browser: the program and the folder as one
        argument each, never through a shell; empty when the path names no existing folder. */
    static juce::StringArray folderOpenArguments (const juce::String& path);
    /** Opens the folder in the file browser by folderOpenArguments; false (and nothing opened)
        when the path names no existing folder. */
    static bool openFolderInFileBrowser (const juce::String& path);

    // Window.
    void resized() override;
    void handleCommandMessage (int commandId) override;
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // Preset files.
    void loadPresetWithFile (juce::File file);
    void loadMyPreset (int id);
    void presetArrow (int direction);
    /** 0 writes over the current preset (a new file when there is none); else the save dialog. */
    void savePreset (int mode);
    /** The save dialog's answer; an empty file is a cancelled dialog. */
    void presetFileChosen (const juce::File& chosen);
    void openPresetFolderNotFoundWndw();
    void closeMessageWndw();

    /** The top bar is about to undo or redo a step: rack edits still waiting are made now, so
        the step takes them with the gesture they belong to. */
    void aboutToUndoOrRedo();
    /** The top bar undid or redid a step: 20 ms after the last such step the modulation rack
        follows the restored rack order. */
    void undoRedoStepped();
    static constexpr int undoRedoFollowUpMs = 20;

    QoMessageWindow* getMessageWindow() const noexcept { return messageWindow.get(); }
    Plugin_MainPanel* getMainPanel() const noexcept { return mainPanel.get(); }
    const juce::StringArray& getTrackIds() const noexcept { return trackIds; }

    // QoEditorContext
    juce::Component& getEditorComponent() override { return *this; }
    QOVorbel4AudioProcessor& getEditorProcessor() override { return audioProcessor; }
    juce::Value& getModDisplayValue() override { return sharedValues[0]; }
    juce::Value& getModHoverValue() override { return sharedValues[1]; }
    juce::Value& getModRackValue() override { return sharedValues[2]; }
    juce::Value& getTrackHoverValue() override { return sharedValues[3]; }
    void showMessageWndw (juce::String title, juce::String text) override { showMessageWindow (title, text, 0.21f); }

private:
    void showMessageWindow (const juce::String& title, const juce::String& text, float fontFactor);
    void showAbout();
    void openPresetFolder();
    void zoom (int zoomCommand);
    /** Names the preset after target, writes the whole state through a temporary file and
        moves it over target; on failure the old name comes back. */
    bool writePresetFile (const juce::File& target);

    juce::SharedResourcePointer<QoVorbel4_ColorTheme> colourTheme;
    juce::SharedResourcePointer<QoCLAF_Base> baseLaf;
    juce::SharedResourcePointer<ModSrcHandler> modSrcNames;
    QOVorbel4AudioProcessor& audioProcessor;
    QoParamAttacher attacher;
    QoBgComp editorBg { juce::Colours::black };
    std::unique_ptr<Plugin_MainPanel> mainPanel;
    std::unique_ptr<QoMessageWindow> messageWindow;
    std::array<juce::Value, 4> sharedValues;
    juce::StringArray trackIds;
    std::unique_ptr<juce::FileChooser> presetChooser;
    QoDelayedCall undoRedoFollowUp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVorbel4AudioProcessorEditor)
};
