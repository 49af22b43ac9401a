#pragma once

#include <juce_graphics/juce_graphics.h>

/** Path construction helpers for the drawn icons. Angles are in radians, measured clockwise on
    screen from the positive x axis (y grows downwards): a point at angle a lies at
    centre + radius * (cos a, sin a). */
namespace QoPathGeometry
{
/** Appends an elliptical arc from angle `from` to angle `to` (either direction) as cubic
    segments split at the quarter turns, so the arc's extreme points are vertices and no control
    point lies outside the ellipse's box. Starts a new sub-path at the arc's first point when
    startNewSubPath is set, else draws a line to it. */
void addArc (juce::Path&, juce::Point<float> centre, float radiusX, float radiusY, float from, float to,
             bool startNewSubPath);

/** Area enclosed by the first sub-path (flattened), positive when it runs clockwise on screen. */
float signedArea (const juce::Path&);

/** The path with every sub-path traced backwards (its winding reversed). */
juce::Path reversed (const juce::Path&);

/** The path with every sub-path turned to run clockwise (or anticlockwise), for solid pieces
    that are to fill as one shape under the non-zero rule. */
juce::Path wound (const juce::Path& pieces, bool clockwise);

/** A ring (an outer sub-path and the holes inside it) turned so that its largest sub-path runs
    clockwise and the others against it. */
juce::Path withOuterClockwise (const juce::Path& ring);

/** Joins all sub-paths into one closed outline: each further sub-path is reached by a line from
    the first one's start and left by the same line back, so the joins enclose no area and the
    non-zero fill is that of the separate sub-paths. */
juce::Path joinedIntoOneOutline (const juce::Path&);

/** The path stretched and moved so that its bounds (control points included) are exactly the
    given rectangle. */
juce::Path placedIn (juce::Path, juce::Rectangle<float> bounds);
} // namespace QoPathGeometry
