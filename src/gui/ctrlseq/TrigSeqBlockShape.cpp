/*
 * Draws a block through two drawable paths, fill and outline, which are rebuilt from the
 * component's size whenever it changes.
 */
#include "gui/ctrlseq/TrigSeqBlockShape.h"

TrigSeqBlockShape::TrigSeqBlockShape (float corner, juce::Colour fill, juce::Colour outline)
    : cornerSize (corner)
{
    fillDrawable.setFill (fill);
    outlineDrawable.setFill (outline);
    addAndMakeVisible (fillDrawable);
    addAndMakeVisible (outlineDrawable);
}

TrigSeqBlockShape::~TrigSeqBlockShape() = default;

void TrigSeqBlockShape::resized()
{
    juce::Path shape;
    shape.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0),
                               cornerSize);
    juce::Path outline;
    // The stroke becomes a path of its own, so the outline is drawn as a fill. Centred on the
    // shape's edge, it reaches half a pixel into the 1 px margin.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, shape);

    fillDrawable.setPath (shape);
    outlineDrawable.setPath (outline);
}
