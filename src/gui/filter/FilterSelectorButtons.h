#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The segmented selectors of the filter editors (SVF offset range, 3BP routing, dual mode and
    type): joined text buttons on the shared QoCLAF_DirButtonNoBg over a hidden index slider,
    laid out as a column or a row. [message thread] */
class FilterSelectorButtons : public QoSelectorButtons
{
public:
    struct Style
    {
        double fontSize;
        juce::Colour outline, on, off, textOff, textOn;
        bool column;
    };

    ~FilterSelectorButtons() override;

protected:
    FilterSelectorButtons (const juce::StringArray& captions, const juce::StringArray& tooltips, const Style&);

    /** Stacks the buttons inside the 1-pixel frame, each share × the inner height high, the
        stack centred vertically. */
    void layoutColumn (float share);
    /** Lines the buttons up inside the 1-pixel frame: each but the last share × the inner width
        wide (no wider than what is left), the last one the rest. */
    void layoutSplitRow (float share);

private:
    juce::SharedResourcePointer<QoCLAF_DirButtonNoBg> buttonLaf;
};
