#pragma once

#include "gui/editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace qoguitest
{
/** A processor and its real editor, opened at the given stored scale. */
struct OpenEditor
{
    explicit OpenEditor (float storedScale = 1.0f)
    {
        processor.windowScaleFactor = storedScale;
        editor.reset (dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    ~OpenEditor()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    QOVorbel4AudioProcessor processor;
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor;
};

/** A fresh folder under the test home, removed again at the end. */
struct ScratchFolder
{
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("qo-editor-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively(); }

    juce::File folder;
};
} // namespace qoguitest
