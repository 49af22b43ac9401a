#pragma once

#include <juce_graphics/juce_graphics.h>

/** The shapes of the drag handles and of their drag pictures, in their own design squares,
    all filled with the non-zero rule. */
namespace QoDragShapes
{
/** A four-way move arrow in an 1180-unit square: a cross of arms 200 wide ending in arrowheads
    600 wide with rounded tips at the square's edges. One closed outline. */
juce::Path moveArrow();

/** A crosshair in a 512-unit square: a square frame 379 wide with bars 37 wide, a tick 39 wide
    at the middle of each side from the square's edge to 55 units inside the frame, and a dot of
    radius 22 at the centre. */
juce::Path crosshair();

/** An open hand in a 24-unit square: one closed polygon of 20 points. */
juce::Path hand();
} // namespace QoDragShapes
