/*
 * Lays the text out as a single line of glyphs and returns their outlines; text still too wide at
 * minimumScale is cut short with an ellipsis.
 */
#include "gui/base/QoGlyphPath.h"

namespace QoGlyphPath
{
juce::Path fittedLine (const juce::String& text, const juce::String& typefaceName, float height,
                       juce::Rectangle<float> box, float minimumScale)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font (typefaceName, height, juce::Font::bold), text, box.getX(), box.getY(),
                          box.getWidth(), box.getHeight(), juce::Justification::centred, 1, minimumScale);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}
} // namespace QoGlyphPath
