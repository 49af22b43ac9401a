#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether a look-and-feel draws a component in its hovered look. Headless renders (the gallery
    and the tests) have no mouse, so they may mark components as hovered. Everything here runs on
    the message thread. */
namespace QoHover
{
/** The mouse is over the component itself (children not counted) or dragging it, or the
    component is marked by a live ScopedHover. */
bool isHovered (const juce::Component&);

/** Marks one component as hovered while this object lives. */
class ScopedHover
{
public:
    explicit ScopedHover (const juce::Component&);
    ~ScopedHover();

private:
    const juce::Component& marked;

    JUCE_DECLARE_NON_COPYABLE (ScopedHover)
};
} // namespace QoHover
