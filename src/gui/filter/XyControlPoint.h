#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/filter/MyConstrainer2.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The formant pad's draggable point: a yellow disc that turns into a small dot inside a light
    ring while the pointer is over it. Presses go to the pad, which drags it; a right or Ctrl
    press, which opens menus elsewhere, starts nothing. [message thread] */
class XyControlPoint : public juce::Component
{
public:
    XyControlPoint();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    MyConstrainer2 constrainer;
    /** The point's position, 0 .. 1, y = 1 at the top. */
    juce::Point<float> normPos { 0.5f, 0.5f };

private:
    bool isPointerOver() const;

    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::Rectangle<float> dotArea;
};
