/*
 * Paints a scroll bar as a plain background with one rounded thumb, whose size and brightness
 * follow the mouse state.
 */
#include "gui/laf/QoCLAF_Scrollbar.h"

void QoCLAF_Scrollbar::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                      bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                      bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    if (! (isMouseOver || isMouseDown))
        thumb = thumb.reduced (2);

    auto colour = bar.findColour (juce::ScrollBar::thumbColourId);
    // Only the pointer position counts here, so a thumb still held after the pointer has left
    // keeps its full size but is not brightened.
    if (isMouseOver)
        colour = colour.brighter (0.25f);

    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}
