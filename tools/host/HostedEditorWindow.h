#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** A plug-in's editor in a window of its own at the screen's top-left corner, as a host shows
    it; built, shown and drawn by the constructor, cleared before the editor goes. [message thread] */
class HostedEditorWindow
{
public:
    explicit HostedEditorWindow (juce::AudioPluginInstance&);
    ~HostedEditorWindow();

    /** The editor, or nullptr when the plug-in made none (reported on stderr). */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
    /** The native window the editor shows in (for whole-window screen grabs). */
    juce::ComponentPeer* getPeer() const { return window.getPeer(); }

    /** Restores the plug-in's own state with our document edited, as a host loads a project;
        false (reported on stderr) when the state holds no document of ours or edit refuses. */
    static bool loadEditedState (juce::AudioPluginInstance&, const std::function<bool (juce::XmlElement&)>& edit);

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window { "qo_host", juce::Colours::black, 0, true };
};
