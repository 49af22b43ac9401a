#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/laf/QoCLAF_Base.h"

class QOVorbel4AudioProcessor;

/** The plug-in's editor window: a fixed 1160 x 760 layout. [message thread] */
class QOVorbel4AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int baseWidth = 1160;
    static constexpr int baseHeight = 760;

    explicit QOVorbel4AudioProcessorEditor (QOVorbel4AudioProcessor&);
    ~QOVorbel4AudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    // Installed as the process's default before any content is built, so every font and popup
    // menu draws through it; released, not reset, when the editor goes.
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVorbel4AudioProcessorEditor)
};
