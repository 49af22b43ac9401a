#pragma once

#include "gui/base/QoGuiBase.h"

/** The common base of the two rack views (modulation and FX rack). [message thread] */
class QoRackPanelBase : public QoGuiBase
{
public:
    /** Records the view's current horizontal scroll position. */
    virtual void updateViewPosFactor() = 0;
};

/** The scrolling viewport the rack views hold their units in. Wheel events reaching it, from
    itself or passed up from the units, neither scroll it nor travel further up; the rack views
    scroll it with wheel events that reach them outside it. [message thread] */
class MyViewport : public juce::Viewport
{
public:
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void visibleAreaChanged (const juce::Rectangle<int>&) override {}
};
