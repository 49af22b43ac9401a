/*
 * Limits a component's position to an allowed area while leaving its size alone.
 */
#include "gui/filter/MyConstrainer2.h"

void MyConstrainer2::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&,
                                  const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // If the handle is wider than the area, jmax lifts the upper limit to the left edge, so the
    // handle is pinned there.
    const auto x = juce::jlimit (allowedArea.getX(), juce::jmax (allowedArea.getX(), allowedArea.getRight() - bounds.getWidth()),
                                 bounds.getX());
    const auto y = juce::jlimit (allowedArea.getY(), juce::jmax (allowedArea.getY(), allowedArea.getBottom() - bounds.getHeight()),
                                 bounds.getY());
    bounds.setPosition (x, y);
}
