#pragma once

#include "gui/filter/MyConstrainer2.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A numbered round handle of the dual display ("1" for filter 1, "2" for filter 2): a thin
    circle with its digit in the filter's colour, a filled disc with a dark digit and ring while
    the pointer is over it. Presses, drags and releases go on to the display around it; a press
    with the right button or Ctrl held (which open menus elsewhere) is ignored.
    [message thread] */
class DualDispPosComp : public juce::Component
{
public:
    explicit DualDispPosComp (int id);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;

    /** Rebuilds body, digit and ring for the hover state. */
    void createPath();

    /** The body's and the idle digit's colour. */
    void setHandleColour (juce::Colour);

    const int id;
    MyConstrainer2 constrainer;

private:
    juce::DrawablePath body, digit, ring;
    juce::Path digitOutline;
    juce::Colour handleColour { 0xffd0d0d0 };
};
