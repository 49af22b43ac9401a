#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Hands a step strip's pointer events to its bars, which take none themselves, so that one
    sideways drag paints across the bars it crosses. A press goes to the bar under the pointer;
    a drag picks its bar on one row with x held to the outer bars, and a drag holding Ctrl or the
    right button, which open menus elsewhere, does nothing. [message thread] */
class StepBarRouter
{
public:
    /** The bar under a point of the strip, or nullptr. */
    using FindBar = std::function<juce::Slider* (juce::Point<int>)>;

    explicit StepBarRouter (FindBar finder) : findBar (std::move (finder)) {}

    /** Drags pick their bar at height y, x held to minX .. maxX. */
    void setDragRow (int y, int minX, int maxX) noexcept;

    void mouseDown (const juce::MouseEvent&);
    void mouseDrag (const juce::MouseEvent&);
    void mouseUp (const juce::MouseEvent&);
    /** Ends the gesture, then sends every bar a release and an exit. */
    void mouseExit (const juce::MouseEvent&, juce::Slider* bars, int numBars);
    void mouseDoubleClick (const juce::MouseEvent&);
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&);

private:
    void release (const juce::MouseEvent&);

    FindBar findBar;
    juce::Slider* pressed = nullptr;
    int rowY = 0, minX = 0, maxX = 0;
};
