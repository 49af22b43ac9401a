/*
 * Fills the component with its one colour, drawing nothing when that is transparent.
 */
#include "gui/base/QoBgComp.h"

QoBgComp::QoBgComp (juce::Colour c) : colour (c)
{
    setOpaque (true);
    setBufferedToImage (true);
}

void QoBgComp::paint (juce::Graphics& g)
{
    if (! colour.isTransparent())
        g.fillAll (colour);
}
