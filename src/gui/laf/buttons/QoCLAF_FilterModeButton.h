#pragma once

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

/** The filter-type selectors of the ladder and biquad units: a flat box, filled while toggled,
    and the response curve that the caption names ("LP", "BP", "HP", "NOTCH", "LO", "BELL",
    "HI"), stroked. [message thread] */
class QoCLAF_FilterModeButton : public QoCLAF_Base
{
public:
    QoCLAF_FilterModeButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** The curve's stroke width: (h - 1) x 0.08, held to 1..4. */
    static float lineThicknessFor (int height) noexcept;

private:
    // Set by each background pass, read by the text pass of the same paint.
    float lineThickness = 1.0f;
    juce::SharedResourcePointer<QoIconLibrary> icons;
};
