#pragma once

#include <juce_graphics/juce_graphics.h>

/** The icons built with JUCE geometry, each in its own design units and with the bounds its
    users place it by. All fill with the non-zero rule. */
namespace QoDrawnIcons
{
juce::Path triangleDown();   // 24 x 12, flat side on top
juce::Path triangleUp();     // 24 x 12, flat side at the bottom
juce::Path info();           // a disc with an italic "i" cut out; disc and dot left open
juce::Path duck();           // a rubber duck's outline band facing left, with a solid eye
juce::Path modTarget();      // a disc of diameter 1200 with a plus sign cut out
juce::Path metronome();      // a pendulum metronome as one outline
juce::Path menuBars();       // three round-ended bars 700 x 100
juce::Path chevronLeft();    // round-ended, 347.333 x 582
juce::Path chevronRight();   // round-ended, 346 x 582
juce::Path rotationArrow();  // a clockwise ring arrow in a 16-unit box
juce::Path plug (bool pluggedIn);
juce::Path pingPong();       // a table-tennis bat and ball
juce::Path rewind();         // two left-pointing triangles in a ring, 512 units
juce::Path repeat();         // two curved arrows chasing round a loop
juce::Path trigger();        // an envelope spike on a pair of axes
juce::Path undo();           // an arc ending in a downward arrowhead on the left, 8 x 6
juce::Path redo();           // the mirror image of undo
juce::Path power();          // ring with a gap and a bar, 512 units
juce::Path panelShow();      // a rounded triangle pointing down, 1024 x 576
juce::Path panelHide();      // the same pointing right, 576 x 1024
juce::Path modNodes();       // three nodes joined by two bars, one outline
juce::Path deleteTag();      // a backspace tag with a rounded cross cut out

/** Step shape 0 (flat bar) to 6 in a 100 x 100 box: shapes 1 to 6 are the closed outlines of
    3-unit strokes along their lines and curves. */
juce::Path stepShape (int index);

// Filter responses in a 100 x 100 box (y downwards), polylines with corners rounded at radius 16.
juce::Path lowPass();
juce::Path bandPass();
juce::Path highPass();
juce::Path notch();
juce::Path lowShelf();
juce::Path bell();
juce::Path highShelf();
} // namespace QoDrawnIcons
