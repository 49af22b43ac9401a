#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A gate block as the grid draws it: a rounded rectangle 1 px inside the component, filled and
    outlined 1 px wide by two drawable children. The gate blocks and the grid's drag preview are
    made of it. [message thread] */
class TrigSeqBlockShape : public juce::Component
{
public:
    TrigSeqBlockShape (float cornerSize, juce::Colour fill, juce::Colour outline);
    ~TrigSeqBlockShape() override;

    void resized() override;

    const juce::DrawablePath& getFillDrawable() const noexcept { return fillDrawable; }
    const juce::DrawablePath& getOutlineDrawable() const noexcept { return outlineDrawable; }

private:
    const float cornerSize;
    juce::DrawablePath fillDrawable, outlineDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqBlockShape)
};
