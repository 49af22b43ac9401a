#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QoGlyphPath
{
/** The outlines of one line of text in the bold face of typefaceName at the given height, fitted
    centred into box, squeezed to no less than minimumScale of its width. The face comes from the
    default look-and-feel, as for any font. */
juce::Path fittedLine (const juce::String& text, const juce::String& typefaceName, float height,
                       juce::Rectangle<float> box, float minimumScale = 0.8f);
} // namespace QoGlyphPath
