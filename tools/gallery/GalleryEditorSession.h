#pragma once

#include "GallerySheet.h"

#include "gui/editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <memory>

/** A processor with its editor at scale 1, for the gallery pages that draw the real editor; the
    user's settings stay untouched (scratch home). [message thread] */
struct GalleryEditorSession
{
    GalleryEditorSession()
    {
        processor.windowScaleFactor = 1.0f;
        editor.reset (dynamic_cast<QOVorbel4AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    ~GalleryEditorSession() { processor.editorBeingDeleted (editor.get()); }

    Plugin_MainPanel& panel() { return *editor->getMainPanel(); }

    const ScopedScratchHome home;
    QOVorbel4AudioProcessor processor;
    std::unique_ptr<QOVorbel4AudioProcessorEditor> editor;
};
