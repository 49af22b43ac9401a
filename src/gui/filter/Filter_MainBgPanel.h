#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The filter section's plate: its fill colour over the whole section, and in a composite cached
    as an image the frame, its outline, the rule under the header and the rule left of the pan
    and level column, whose paths and fills the section sets in its layout. [message thread] */
class Filter_MainBgPanel : public juce::Component
{
public:
    enum FramePath { frame, frameOutline, headerRule, columnRule, numFramePaths };

    explicit Filter_MainBgPanel (juce::Colour bgColour);
    ~Filter_MainBgPanel() override;

    void paint (juce::Graphics&) override;

    /** Puts the four paths back into the composite, in order, after their paths changed. */
    void refillComposite();

    std::array<juce::DrawablePath, numFramePaths> framePaths;

private:
    juce::DrawableComposite frameComposite;
    const juce::Colour bgColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_MainBgPanel)
};
