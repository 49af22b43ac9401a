#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/base/QoParamAttacher.h"
#include "gui/laf/buttons/QoCLAF_PresetButton.h"

#include <array>

class QOVorbel4AudioProcessorEditor;

/** The top bar: one segmented row of Menu, the preset name (opening the preset menu), previous,
    next, Save and Save as. It holds no preset logic: each click goes to the editor above it,
    found at the moment of the click. The name follows "presetname" of the "filtermain" tree
    through a hidden bound label. It paints nothing. [message thread] */
class Vorbel4_MenuPanel : public QoGuiBase,
                          private juce::Value::Listener
{
public:
    enum ButtonIndex { menu, presetName, prevPreset, nextPreset, save, saveAs, numButtons };

    /** Items of the Save button's menu. */
    static constexpr int overwriteItem = 1000, saveAsNewItem = 1001;

    /** The name follows "presetname" of filterMainTree; Undo and Redo are enabled while canUndo
        and canRedo hold a number above 0.5. */
    Vorbel4_MenuPanel (juce::ValueTree filterMainTree, juce::Value canUndo, juce::Value canRedo, QoParamAttacher& attacher);
    ~Vorbel4_MenuPanel() override;

    void resized() override;

    /** The overwrite confirmation's answer: 0 saves over the current preset, 1 as a new one. */
    void calloutBoxButtonIsClicked (int index) override;

    /** The Save button's menu: "Overwrite" or "Save as new". */
    void openOverWritePresetWndw();
    static juce::PopupMenu makeSaveMenu();

    juce::TextButton& getButton (ButtonIndex index) noexcept { return buttons[(size_t) index]; }

    juce::TextButton& getUndoButton() noexcept { return undoButton; }
    juce::TextButton& getRedoButton() noexcept { return redoButton; }

private:
    void valueChanged (juce::Value&) override;
    void setUpButton (ButtonIndex, const juce::String& caption, const juce::String& componentId,
                      const juce::String& tooltip, int connectedEdges, std::function<void()> onClick);
    void setUpButton (juce::TextButton&, const juce::String& caption, const juce::String& componentId,
                      const juce::String& tooltip, int connectedEdges, std::function<void()> onClick);
    QOVorbel4AudioProcessorEditor* findEditor() const;
    void openPresetMenu();
    void undoOrRedo (bool redo);

    juce::SharedResourcePointer<QoCLAF_PresetButton> presetButtonLaf;
    juce::RectangleList<int> slices;
    juce::Colour accentColour;
    juce::Label presetNameHolder;
    std::array<juce::TextButton, numButtons> buttons;
    juce::TextButton undoButton, redoButton;
    juce::Value canUndoValue, canRedoValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vorbel4_MenuPanel)
};
