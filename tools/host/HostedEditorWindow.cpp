/*
 * Shows a plug-in's editor in a desktop window and restores edited state into a plug-in. The
 * constructor pumps messages for 1.5 s and then waits for drawing, so callers get a visible
 * editor; getEditor must be checked for null first.
 */
#include "HostedEditorWindow.h"

#include "EditorCommands.h"
#include "HostedState.h"

#include <iostream>

HostedEditorWindow::HostedEditorWindow (juce::AudioPluginInstance& plugin)
    : editor (plugin.createEditorIfNeeded())
{
    if (editor == nullptr)
    {
        std::cerr << "error: the plug-in made no editor\n";
        return;
    }
    window.setUsingNativeTitleBar (false);
    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (0, 0);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
    EditorCommands::waitUntilDrawn (*editor);
}

HostedEditorWindow::~HostedEditorWindow()
{
    // The window doesn't own its content, so it must let go of the editor before the editor is
    // deleted.
    window.clearContentComponent();
    editor.reset();
}

bool HostedEditorWindow::loadEditedState (juce::AudioPluginInstance& plugin, const std::function<bool (juce::XmlElement&)>& edit)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto edited = hostedstate::edit (state, edit);
    if (edited.isEmpty())
    {
        std::cerr << "error: the state holds no document of ours to edit\n";
        return false;
    }
    plugin.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}
