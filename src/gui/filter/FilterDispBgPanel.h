#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The plate behind the SVF and dual response displays: a fill in theme colour 5 and, in a
    composite cached as an image, a dark rounded frame with its border, six horizontal level
    lines, a centre line at 0 dB and the frequency grid of a log axis from 25 Hz to about
    19.9 kHz (major lines at 100 Hz, 1 kHz and 10 kHz). Its owner calls rebuildGrid after giving
    it its bounds. [message thread] */
class FilterDispBgPanel : public juce::Component
{
public:
    enum GridPath { frame, border, levelLines, minorLines, majorLines, centreLine, numGridPaths };

    FilterDispBgPanel();
    ~FilterDispBgPanel() override;

    void paint (juce::Graphics&) override;

    /** Rebuilds the six grid paths for the current size. */
    void rebuildGrid();

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const juce::Colour bgColour;
    juce::DrawableComposite gridComposite;
    std::array<juce::DrawablePath, numGridPaths> gridPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterDispBgPanel)
};

/** The SVF editor's and the dual editor's display plates are one design. */
using SvfDispBgPanel = FilterDispBgPanel;
using DualDispBgPanel = FilterDispBgPanel;
