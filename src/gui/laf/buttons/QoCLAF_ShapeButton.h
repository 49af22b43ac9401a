#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The step-shape selector: an outlined box, filled while toggled, and the step shape that the
    numeric caption names ("0" flat to "6"), stroked. Reads "outlinecolor" (opaque black).
    [message thread] */
class QoCLAF_ShapeButton : public QoCLAF_Base
{
public:
    QoCLAF_ShapeButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** The shape's area: 0.15 h in from top and bottom, and from the sides 0.35 h for caption
        number 0 or 0.15 h otherwise. */
    static juce::Rectangle<float> iconArea (int width, int height, int captionNumber);

    /** The shape's stroke width: 0.07 of the area's height, held to 1..10. */
    static float strokeWidthFor (juce::Rectangle<float> area) noexcept;

private:
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
