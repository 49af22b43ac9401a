/*
 * Corrects the position of a dragged component so that its centre, not its top left corner, stays
 * in limitArea.
 */
#include "gui/mod/MyConstrainer.h"

void MyConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                 const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    if (bounds.getWidth() < 1 || bounds.getHeight() < 1)
        return;

    // Half the height serves both axes, which suits square points: at 10 pixels, an area from x 20
    // allows x from 15.
    const auto half = (int) ((float) bounds.getHeight() * 0.5f);
    const auto x = lockX || isHandle
                       ? previousBounds.getX()
                       : juce::jlimit (limitArea.getX() - half, limitArea.getX() - half + limitArea.getWidth(), bounds.getX());
    const auto y = juce::jlimit (limitArea.getY() - half, limitArea.getY() - half + limitArea.getHeight(), bounds.getY());
    bounds.setPosition (x, y);
}
