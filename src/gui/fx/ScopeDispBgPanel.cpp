/*
 * Paints a static backdrop from three filled paths that are child components. The constructor
 * fixes colours and stacking order, and resized() recomputes all the geometry from the current
 * size.
 */
#include "gui/fx/ScopeDispBgPanel.h"

ScopeDispBgPanel::ScopeDispBgPanel()
{
    // The three paths are drawn into one image, rebuilt only when the size changes.
    setBufferedToImage (true);
    setInterceptsMouseClicks (false, false);
    screen.setFill (juce::Colour (0xff161616));
    grid.setFill (juce::Colour (0xff3f3f3f));
    outline.setFill (juce::Colours::black);
    // The order is the stacking order: the opaque screen must come first or it would hide the grid
    // and outline.
    for (auto* part : std::initializer_list<juce::Drawable*> { &screen, &grid, &outline })
        addAndMakeVisible (part);
}

void ScopeDispBgPanel::resized()
{
    // One pixel is left free on each side, and sizes below 2 give an empty box instead of a
    // negative one.
    const float fw = (float) juce::jmax (0, getWidth() - 2), fh = (float) juce::jmax (0, getHeight() - 2);

    juce::Path box;
    box.addRoundedRectangle (1.0f, 1.0f, fw, fh, 4.0f);
    screen.setPath (box);

    juce::Path lines;
    for (int i = 1; i <= 9; ++i)
    {
        // Nine lines make ten cells: a height of 102 gives fh = 100 and lines at y = 10 to 90.
        const float t = 0.1f * (float) i;
        lines.addLineSegment ({ 1.0f, t * fh, fw + 1.0f, t * fh }, 0.5f);
        lines.addLineSegment ({ t * fw, 1.0f, t * fw, fh + 1.0f }, 0.5f);
    }
    grid.setPath (lines);

    juce::Path stroke;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke, box);
    outline.setPath (stroke);
}
