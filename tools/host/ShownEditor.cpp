/*
 * Opens a plug-in's editor in a window and holds the constructor until it has drawn, turning the
 * message loop meanwhile.
 */
#include "ShownEditor.h"

#include "EditorCommands.h"

#include <iostream>

ShownEditor::ShownEditor (juce::AudioPluginInstance& plugin)
    : editor (plugin.createEditorIfNeeded())
{
    // The window stays hidden and getEditor() null, so callers must test it before use.
    if (editor == nullptr)
    {
        std::cerr << "error: the plug-in made no editor\n";
        return;
    }

    window.setUsingNativeTitleBar (false);
    // The true makes the window follow the editor's size.
    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (0, 0);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
    EditorCommands::waitUntilDrawn (*editor);
    std::cout << "editor size: " << editor->getWidth() << " x " << editor->getHeight() << "\n";
}

ShownEditor::~ShownEditor()
{
    window.clearContentComponent();
    editor.reset();
}
