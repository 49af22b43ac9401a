#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QOVorbel4AudioProcessorEditor)
};
