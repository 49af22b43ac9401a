#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A plug-in's editor shown in a window of its own at the screen's top-left, as a host shows
    it, and drawn by the time the constructor returns. Needs a display. [message thread] */
class EditorWindow
{
public:
    explicit EditorWindow (juce::AudioPluginInstance& plugin);
    ~EditorWindow();

    /** Null when the plug-in made no editor. */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    /** The native handle of the host's window. */
    void* getNativeHandle() const;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window { "qo_host", juce::Colours::black, 0, true };
};
