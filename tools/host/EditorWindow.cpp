/*
 * Shows a plug-in's editor in a host window and runs the message loop until it is drawn; without
 * an editor the window stays hidden.
 */
#include "EditorWindow.h"

#include "EditorCommands.h"

EditorWindow::EditorWindow (juce::AudioPluginInstance& plugin)
    : editor (plugin.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    window.setUsingNativeTitleBar (false);
    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (0, 0);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
    EditorCommands::waitUntilDrawn (*editor);
}

EditorWindow::~EditorWindow()
{
    // Detaches the editor while both objects still exist; the window never owned it.
    window.clearContentComponent();
}

void* EditorWindow::getNativeHandle() const
{
    auto* peer = window.getPeer();
    return peer != nullptr ? peer->getNativeHandle() : nullptr;
}
