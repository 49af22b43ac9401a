#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A full-size plate of one colour: opaque and cached as an image, so a large fill costs one
    blit per repaint. [message thread] */
class QoBgComp : public juce::Component
{
public:
    explicit QoBgComp (juce::Colour colour);

    void paint (juce::Graphics&) override;

private:
    const juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoBgComp)
};
