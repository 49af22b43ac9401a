#pragma once

#include "gui/laf/QoCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The project's slider: drags made with Ctrl or the right button held are ignored, since those
    presses open menus, and so are drags on a disabled slider. [message thread] */
class QoSlider : public juce::Slider
{
public:
    void mouseDrag (const juce::MouseEvent&) override;
};

/** The value slider of a modulatable knob. With its snap band turned on, proposed values in
    [snapLow, snapHigh) land on snapCentre. [message thread] */
class FxKnob : public QoSlider
{
public:
    double snapValue (double attemptedValue, juce::Slider::DragMode) override;

    bool snapEnabled = false;
    double snapCentre = 0.5;
    double snapLow = 0.49;
    double snapHigh = 0.51;

private:
    juce::SharedResourcePointer<QoCLAF_Base> baseLookAndFeel;
};
