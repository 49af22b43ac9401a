#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A hosted plug-in's editor as a user meets it: in a window at the screen's top-left, drawn,
    its size printed. The window lets go of the editor before the editor goes. Needs a display.
    [message thread] */
class ShownEditor
{
public:
    explicit ShownEditor (juce::AudioPluginInstance&);
    ~ShownEditor();

    /** Null when the plug-in made no editor (an error is printed then). */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
    juce::DocumentWindow& getWindow() noexcept { return window; }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window { "qo_host", juce::Colours::black, 0, true };

    JUCE_DECLARE_NON_COPYABLE (ShownEditor)
};
